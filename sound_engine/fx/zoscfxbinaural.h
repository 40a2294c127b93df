// The "Binaural" effect plugin: the bus folded to mono and rendered to the
// two ears from one direction by fast convolution (256-sample pieces,
// 512-point spectra) with a head-related response pair out of 25 lateral
// rings of 64 polar positions; a change of pair cross-fades within the
// period. An optional near-field model adds presence on the near ear and
// shadow on the far one. The responses come from a rigid-sphere head
// (interaural delay and head shadow), computed once per process.
//
// The "SpeakerEmulator" plugin renders up to eight bus channels as virtual
// loudspeakers through one binaural instance each and sums the ears into
// channels 0 and 1.
#pragma once

#include <atomic>
#include <cstdint>

#include "fx/zoscfxcommon.h"
#include "mixer/zoscplugin.h"

constexpr uint32_t kZoscBinauralRings = 25;
constexpr uint32_t kZoscBinauralPolar = 64;
constexpr uint32_t kZoscBinauralPairs = kZoscBinauralRings * kZoscBinauralPolar;
constexpr uint32_t kZoscBinauralTaps = 200;
constexpr uint32_t kZoscBinauralPiece = 256;
constexpr uint32_t kZoscBinauralBins = 512;
// The rate the responses are made for.
constexpr float kZoscBinauralRate = 48000.0f;

struct zoscBinauralParams {
  uint32_t enabled;
  float distance;   // head radius = 10
  float azimuth;    // degrees, positive to the right
  float elevation;  // degrees
  uint32_t nearField;
  float amount;
};
static_assert(sizeof(zoscBinauralParams) == 24);

// The two ear histories ((blocks + 1) x 256 samples each) follow it.
struct zoscBinauralState {
  std::atomic<uint32_t> dirty;
  zoscFxLock lock;
  zoscBinauralParams set;
  zoscBinauralParams used;
  const float* twiddles;
  uint32_t channels;
  uint32_t blocks;  // pieces of a period
  uint32_t historyLength;
  int32_t pair;       // -1 before the first selection
  float presence[2];  // the near-field model's one-pole states per ear
  float shadow[2];

  float* History(int ear) { return reinterpret_cast<float*>(this + 1) + size_t{historyLength} * ear; }
};

const zoscBinauralParams& zoscBinauralDefaults();
// The pair of a direction in degrees.
uint32_t zoscBinauralSelect(float azimuth, float elevation);
// The 200-tap responses of a pair, as the spectra are made from.
void zoscBinauralResponse(uint32_t pair, float* left, float* right);
// Floats of scratch a call of `frames` needs.
uint32_t zoscBinauralScratchFloats(uint32_t frames);

constexpr uint32_t kZoscSpeakerEmulatorSpeakers = 8;

struct zoscSpeakerEmulatorSpeaker {
  uint32_t enabled;
  float azimuth;
  float elevation;
  float distance;
};

struct zoscSpeakerEmulatorParams {
  zoscSpeakerEmulatorSpeaker speakers[kZoscSpeakerEmulatorSpeakers];
};
static_assert(sizeof(zoscSpeakerEmulatorParams) == 128);

// The binaural instances follow it, one per speaker channel.
struct zoscSpeakerEmulatorState {
  std::atomic<uint32_t> dirty;
  zoscFxLock lock;
  zoscSpeakerEmulatorParams set;
  zoscSpeakerEmulatorParams used;
  uint32_t channels;
  uint32_t speakers;  // min(channels, 8)
  void* instances[kZoscSpeakerEmulatorSpeakers];
};

const zoscSpeakerEmulatorParams& zoscSpeakerEmulatorDefaults();
