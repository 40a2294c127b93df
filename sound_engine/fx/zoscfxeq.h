// The band-list equalisers: "EQ" (four bands) and "EQ_8Band" (eight bands
// and a peak limiter behind them) with one cascade for every channel, and
// "MPEQ" with four bands of its own for each of eight channels. Channels
// from the ninth on pass unchanged.
#pragma once

#include <atomic>
#include <cstdint>

#include "dsp/zoscbiquad.h"
#include "fx/zoscfxcommon.h"
#include "mixer/zoscplugin.h"

struct zoscEqFxParams {
  zoscBiquadBand bands[4];
};
static_assert(sizeof(zoscEqFxParams) == 96);

struct zoscEq8LimiterParams {
  uint32_t on;
  float threshold;  // dB
  float ratio;
  float gain;     // dB
  float attack;   // ms
  float release;  // ms
  uint32_t limitChannel2;
  uint32_t limitChannel3;
};

struct zoscEq8FxParams {
  zoscBiquadBand bands[8];
  zoscEq8LimiterParams limiter;
};
static_assert(sizeof(zoscEq8FxParams) == 224);

struct zoscMpeqFxParams {
  zoscBiquadBand bands[8][4];  // channel, band
};
static_assert(sizeof(zoscMpeqFxParams) == 768);

struct zoscEqFxState {
  std::atomic<uint32_t> dirty;
  zoscFxLock lock;
  zoscEqFxParams set;
  zoscBiquadCascade4 cascade;
  float w1[kZoscBiquadChannels][kZoscBiquadSections4];
  float w2[kZoscBiquadChannels][kZoscBiquadSections4];
  zoscDspFormat format;
};
constexpr uint32_t kZoscEqFxInstanceSize = 2944;
static_assert(sizeof(zoscEqFxState) <= kZoscEqFxInstanceSize);

struct zoscEq8FxState {
  std::atomic<uint32_t> dirty;
  std::atomic<uint32_t> limiterDirty;
  zoscFxLock lock;
  zoscEq8FxParams set;
  zoscBiquadCascade8 cascade;
  float w1[kZoscBiquadChannels][kZoscBiquadSections8];
  float w2[kZoscBiquadChannels][kZoscBiquadSections8];
  zoscDspFormat format;
  uint32_t channels;
  uint32_t sampleRate;
  // The limiter in use, the switch with it: a block changes them together.
  zoscEq8LimiterParams limiter;
  uint32_t over;
  float slope;
  float divisor;
  float target;
};
constexpr uint32_t kZoscEq8FxInstanceSize = 5960;
static_assert(sizeof(zoscEq8FxState) <= kZoscEq8FxInstanceSize);

struct zoscMpeqFxState {
  std::atomic<uint32_t> dirty;
  zoscFxLock lock;
  zoscMpeqFxParams set;
  zoscBiquadChannelSet4 filters;
  zoscDspFormat format;
};
constexpr uint32_t kZoscMpeqFxInstanceSize = 23360;
static_assert(sizeof(zoscMpeqFxState) <= kZoscMpeqFxInstanceSize);

const zoscEqFxParams& zoscEqFxDefaults();
const zoscEq8FxParams& zoscEq8FxDefaults();
const zoscMpeqFxParams& zoscMpeqFxDefaults();
