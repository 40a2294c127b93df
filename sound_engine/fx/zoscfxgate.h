// The "Gate" effect plugin: the level of the loudest channel, measured over
// 5 ms windows, opens the gate at one threshold and closes it below
// another (fixed, or derived from the noise floor of the last 1,000
// windows); the gain glides between 0 dB and -90 dB at the attack and the
// release rate. An optional four-band equaliser filters the bus first.
#pragma once

#include <atomic>
#include <cstdint>

#include "dsp/zoscbiquad.h"
#include "fx/zoscfxcommon.h"
#include "mixer/zoscplugin.h"

constexpr uint32_t kZoscGateHistory = 1000;
constexpr float kZoscGateClosedDb = -90.0f;

struct zoscGateParams {
  uint32_t adaptive;
  float adaptiveFactor;
  float open;       // dB
  float close;      // dB
  int32_t attack;   // ms
  int32_t release;  // ms
  uint32_t equaliser;
  zoscBiquadBand bands[4];
};
static_assert(sizeof(zoscGateParams) == 124);

// The detector window (channels x window length floats) follows it.
struct zoscGateState {
  std::atomic<uint32_t> dirty;
  zoscFxLock lock;
  zoscGateParams set;
  zoscGateParams used;
  float currentDb;
  float targetDb;
  float floorDb;
  float attackSamples;
  float releaseSamples;
  uint32_t windowLength;
  uint32_t fill;
  float history[kZoscGateHistory];  // dB
  uint32_t historyIndex;
  zoscBiquadCascade4 cascade;
  float w1[kZoscBiquadChannels][kZoscBiquadSections4];
  float w2[kZoscBiquadChannels][kZoscBiquadSections4];
  zoscDspFormat format;

  float* Window() { return reinterpret_cast<float*>(this + 1); }
};
constexpr uint32_t kZoscGateInstanceBase = 7136;
static_assert(sizeof(zoscGateState) <= kZoscGateInstanceBase);

// Frames of the 5 ms detector window at a rate (at least one).
uint32_t zoscGateWindowFrames(uint32_t rate);
const zoscGateParams& zoscGateDefaults();
// The floor of the level history: the smallest mean of four consecutive
// entries that is -60 dB or more, else -60 dB.
float zoscGateNoiseFloor(const float history[kZoscGateHistory]);
