// The level controls with one gain for the whole bus: "Compressor" (a
// feed-forward compressor over a windowed peak level), "DC1" (a peak-hold
// limiter that follows a three-point level curve) and "ZOCompressor" (a
// peak compressor whose gain divisor moves at an attack and a release
// rate). Channels 2 and 3 (centre and LFE of a 5.1 bus) pass unchanged
// unless their flags ask for them.
#pragma once

#include <atomic>
#include <cstdint>

#include "fx/zoscfxcommon.h"
#include "mixer/zoscplugin.h"

struct zoscCompressorParams {
  float threshold;  // dB
  float ratio;
  float makeUp;  // dB
  float rise;    // ms, while the computed gain rises
  float fall;    // ms, while it falls or stays
  float window;  // ms of the level detector
  uint32_t controlChannel2;
  uint32_t controlChannel3;
};
static_assert(sizeof(zoscCompressorParams) == 32);

struct zoscCompressorState {
  std::atomic<uint32_t> dirty;
  zoscFxLock lock;
  zoscCompressorParams set;
  float level;
  float lastGain;
  float gain;
  float riseCoefficient;
  float fallCoefficient;
  float slope;  // 1 - 1 / ratio
  float window;
  float windowLess1;
  float threshold;  // linear
  float makeUp;     // linear
  uint32_t channels;
  uint32_t sampleRate;
  float thresholdDb;
  uint32_t controlChannel2;
  uint32_t controlChannel3;
};
constexpr uint32_t kZoscCompressorInstanceSize = 176;
static_assert(sizeof(zoscCompressorState) <= kZoscCompressorInstanceSize);

struct zoscCurveLimiterParams {
  float threshold;  // dB: the curve's middle point
  float unused;
  float lowGain;  // dB at 0 dB of the low segment's line from (-90, -90)
  float attack;   // ms, while the gain falls
  float release;  // ms, while it rises
  float output;   // dB out at 0 dB in
  uint32_t controlChannel2;
  uint32_t controlChannel3;
};
static_assert(sizeof(zoscCurveLimiterParams) == 32);

constexpr uint32_t kZoscCurveLimiterRing = 128;

struct zoscCurveLimiterState {
  std::atomic<uint32_t> dirty;
  zoscFxLock lock;
  zoscCurveLimiterParams set;
  uint32_t channels;
  uint32_t sampleRate;
  zoscCurveLimiterParams used;
  float gainDb;  // smoothed
  float targetDb;
  float ring[kZoscCurveLimiterRing];
  uint32_t ringIndex;
  float curveIn[3];
  float curveOut[3];
};
constexpr uint32_t kZoscCurveLimiterInstanceSize = 640;
static_assert(sizeof(zoscCurveLimiterState) <= kZoscCurveLimiterInstanceSize);

struct zoscPeakCompressorParams {
  float threshold;  // dB
  float ratio;
  float makeUp;   // dB
  float attack;   // ms
  float release;  // ms
  uint32_t processChannel2;
  uint32_t processChannel3;
};
static_assert(sizeof(zoscPeakCompressorParams) == 28);

struct zoscPeakCompressorState {
  std::atomic<uint32_t> dirty;
  zoscFxLock lock;
  zoscPeakCompressorParams set;
  uint32_t channels;
  uint32_t sampleRate;
  zoscPeakCompressorParams used;
  float step;
  uint32_t over;
  float divisor;
  float target;
};
constexpr uint32_t kZoscPeakCompressorInstanceSize = 112;
static_assert(sizeof(zoscPeakCompressorState) <= kZoscPeakCompressorInstanceSize);

const zoscCompressorParams& zoscCompressorDefaults();
const zoscCurveLimiterParams& zoscCurveLimiterDefaults();
const zoscPeakCompressorParams& zoscPeakCompressorDefaults();
// The curve limiter's output level in dB for an input level in dB.
float zoscCurveLimiterCurve(const zoscCurveLimiterState& state, float level);
