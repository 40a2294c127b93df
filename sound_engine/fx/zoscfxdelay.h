// The "Delay" effect plugin: up to six feedback delay taps over a bus of up
// to six channels, each a weighted mono mix of the bus delayed by up to one
// second with an optional low-pass in its loop.
#pragma once

#include <atomic>
#include <cstdint>

#include "dsp/zoscmultitapdelay.h"
#include "fx/zoscfxcommon.h"
#include "mixer/zoscplugin.h"

struct zoscDelayFxParams {
  float unused;  // 1.0 by default
  zoscDelayTapParams taps[kZoscDelayTaps];
};
static_assert(sizeof(zoscDelayFxParams) == 436);

// The header before the line memory; the lines follow it, six of the
// longest line (one second) each.
struct zoscDelayFxState {
  std::atomic<uint32_t> dirty;
  zoscFxLock lock;
  zoscDelayFxParams set;
  uint32_t sampleRate;
  zoscMultiTapDelay delay;

  float* Lines() { return reinterpret_cast<float*>(this + 1); }
};
static_assert(sizeof(zoscDelayFxState) == 1248);

// One second of samples in bytes, rounded up to 16.
constexpr uint32_t zoscDelayFxLongestLine(uint32_t rate) { return (4 * rate + 15) / 16 * 16; }

const zoscDelayFxParams& zoscDelayFxDefaults();
