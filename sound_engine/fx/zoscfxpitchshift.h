// The "PitchShift" effect plugin: up to six bus channels cut into frames of
// 8,192 samples with a hop of 4,096, each frame's spectrum stretched by the
// shift ratio inside a frequency band and overlap-added back, with an
// optional second layer a further octave away. The sound comes out 8,192
// samples late.
#pragma once

#include <atomic>
#include <cstdint>

#include "fx/zoscfxcommon.h"
#include "mixer/zoscplugin.h"

constexpr uint32_t kZoscPitchFrame = 8192;
constexpr uint32_t kZoscPitchLog2 = 13;
constexpr uint32_t kZoscPitchHop = 4096;
constexpr uint32_t kZoscPitchRing = 16384;
constexpr uint32_t kZoscPitchChannels = 6;

struct zoscPitchShiftParams {
  float cents;     // positive: up
  int32_t octave;  // the octave layer, on when not 0
  float lowestHz;  // the band that is shifted
  float highestHz;
};
static_assert(sizeof(zoscPitchShiftParams) == 16);

// Shared by every instance of a registration; the instances run on the
// mixing thread one after the other. It starts at the first 16-byte
// boundary of the registration's work (the transform wants its arrays
// aligned so).
struct zoscPitchShiftWork {
  float frameRe[kZoscPitchFrame];  // the frame, then its spectrum
  float frameIm[kZoscPitchFrame];
  float magnitude[kZoscPitchFrame];  // the polar form of the bins the shift reads
  float phase[kZoscPitchFrame];
  float outRe[kZoscPitchFrame];
  float outIm[kZoscPitchFrame];
  float window[kZoscPitchFrame];
  float twiddles[1];  // the 8,192-point table follows

  // The work size a registration asks for, with room for the alignment.
  static uint32_t Bytes();
  static zoscPitchShiftWork* From(void* work);
};

// One channel's rings: the input waits for a whole frame, the output holds
// the overlap-added frames ahead of the read index.
struct zoscPitchShiftChannel {
  float input[kZoscPitchRing];
  uint32_t inputRead;
  uint32_t inputHeld;
  float output[kZoscPitchRing];
  uint32_t outputRead;
  uint32_t outputWrite;  // the next frame goes here
};

struct zoscPitchShiftState {
  std::atomic<uint32_t> dirty;
  zoscFxLock lock;
  zoscPitchShiftParams set;
  zoscPitchShiftParams used;
  uint32_t channels;
  uint32_t sampleRate;
  zoscPitchShiftWork* work;
  zoscPitchShiftChannel rings[kZoscPitchChannels];
};

const zoscPitchShiftParams& zoscPitchShiftDefaults();
// Y from the spectrum X (re, im; its polar form in mag and phase for the
// bins the band reads) for the ratio: the bins of the band take the
// interpolated bin i x ratio, the others their own, bins above half the
// frame none. With `add` the bins are added to what out holds.
void zoscPitchShiftSpectrum(const float* re, const float* im, const float* mag, const float* phase, float ratio,
                            float rate, float lowestHz, float highestHz, float* outRe, float* outIm, bool add = false);
// The highest bin the band reads at the ratio (at most half the frame and
// one).
uint32_t zoscPitchShiftHighestRead(float ratio, float rate, float highestHz);
