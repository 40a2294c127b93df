// The "Radio" effect plugin: each of up to eight channels bent by a soft
// clipping curve with a crackle that follows the signal, shaped by a
// ten-band equaliser, band-limited by a fourth-order low-pass (one
// second-order section run twice), clamped to +-1 and scaled.
#pragma once

#include <atomic>
#include <cstdint>

#include "dsp/zosctenbandeq.h"
#include "effect/zosclowpass.h"
#include "fx/zoscfxcommon.h"
#include "mixer/zoscplugin.h"

constexpr uint32_t kZoscRadioChannels = 8;

struct zoscRadioParams {
  float exponent;
  float crackle;
  float gain;     // dB
  float control;  // 0..1: cut-off 19.953 x 1000^control Hz
  float eq[10];   // dB
};
static_assert(sizeof(zoscRadioParams) == 56);

struct zoscRadioLowPass {
  zoscLowPassSection section;
  float w[4];  // the two runs' states
};

struct zoscRadioState {
  std::atomic<uint32_t> dirty;
  zoscFxLock lock;
  zoscRadioParams set;
  uint32_t channels;
  uint32_t sampleRate;
  zoscRadioParams used;
  zoscTenBandEq eq[kZoscRadioChannels];
  zoscRadioLowPass lowPass[kZoscRadioChannels];
};

const zoscRadioParams& zoscRadioDefaults();
