// The "Distortion" effect plugin: every sample of every channel through one
// of four memoryless curves (a power curve, the power curve less a linear
// part, an inverted power curve, a sine-exponential curve), shaped by a
// drive, then an output gain.
#pragma once

#include <atomic>
#include <cstdint>

#include "fx/zoscfxcommon.h"
#include "mixer/zoscplugin.h"

struct zoscDistortionParams {
  uint32_t type;  // 0 power, 1 power less k x, 2 inverted power, 3 sine-exponential
  float drive;
  float linear;  // k of type 1
  float gain;    // dB
};
static_assert(sizeof(zoscDistortionParams) == 16);

struct zoscDistortionState {
  std::atomic<uint32_t> dirty;
  zoscFxLock lock;
  zoscDistortionParams set;
  uint32_t type;
  float exponent;
  float linear;
  float gain;  // linear
  uint32_t channels;
};
constexpr uint32_t kZoscDistortionInstanceSize = 56;
static_assert(sizeof(zoscDistortionState) <= kZoscDistortionInstanceSize);

const zoscDistortionParams& zoscDistortionDefaults();
// One sample through a curve with its exponent, k and linear gain.
float zoscDistortionCurve(uint32_t type, float exponent, float linear, float gain, float x);
