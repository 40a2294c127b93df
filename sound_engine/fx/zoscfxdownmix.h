// The "DownMix" effect plugin: a six-channel bus (L, R, C, LFE, Ls, Rs)
// folded to stereo in one of three mixes, or kept at six channels with its
// pairs widened or narrowed, the surround and LFE signals shaped by fixed
// ten-band curves, then a look-ahead peak limiter. Other buses pass.
#pragma once

#include <atomic>
#include <cstdint>

#include "dsp/zoscpeaklimiter.h"
#include "dsp/zosctenbandeq.h"
#include "fx/zoscfxcommon.h"
#include "mixer/zoscplugin.h"

struct zoscDownMixParams {
  uint32_t mode;  // 0-2 stereo mixes, 3 six channels kept
  float surround;
  float width;    // sides x (1 + 0.95 w), mids x (1 - 0.95 w)
  float gain;     // dB, every channel but the LFE
  float lfeGain;  // dB
  uint32_t limiter;
};
static_assert(sizeof(zoscDownMixParams) == 24);

// The four fixed curves: surround sum (mode 2), surround difference (mode
// 1), surround difference (mode 2), LFE (mode 2).
enum zoscDownMixCurve { kZoscDownMixEqA, kZoscDownMixEqB, kZoscDownMixEqC, kZoscDownMixEqD };
extern const float kZoscDownMixCurves[4][10];

// The limiter's delay line follows it.
struct zoscDownMixState {
  std::atomic<uint32_t> dirty;
  zoscFxLock lock;
  uint32_t channels;
  zoscDownMixParams set;
  float gain;
  float lfeGain;
  float mid;
  float side;
  float surround;
  uint32_t mode;
  uint8_t limiterOn;
  zoscTenBandEq eq[4];
  zoscPeakLimiter limiter;

  void* Line() { return this + 1; }
};

const zoscDownMixParams& zoscDownMixDefaults();
