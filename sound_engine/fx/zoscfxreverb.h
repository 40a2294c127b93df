// The reverb effect plugins built on the Freeverb unit: "LightReverb" (two
// weighted stereo units over up to six bus channels), "Freeverb" (one
// stereo unit on channels 0 and 1) and "SingleChannel_Freeverb" (one mono
// unit per channel, up to nine).
#pragma once

#include <cstdint>

#include "dsp/zoscfreeverb.h"
#include "fx/zoscfxcommon.h"
#include "mixer/zoscplugin.h"

constexpr uint32_t kZoscLightReverbChannels = 6;

struct zoscLightReverbUnitParams {
  float inputWeights[kZoscLightReverbChannels][2];  // {to the left input, to the right input}
  float leftOutWeights[kZoscLightReverbChannels];
  float rightOutWeights[kZoscLightReverbChannels];
  float level;  // the unit runs only above 0
  float freeze;
  float roomSize;
  float damping;
  float wetMix;  // 0: dry only
  float width;
  float filterHz;  // below 40: no input filter
  float preDelaySeconds;
};
static_assert(sizeof(zoscLightReverbUnitParams) == 128);

struct zoscLightReverbParams {
  zoscLightReverbUnitParams units[2];
  uint32_t roomMode;  // 1: the room size is passed on unscaled
  uint32_t unused[3];
};
static_assert(sizeof(zoscLightReverbParams) == 272);

struct zoscLightReverbState {
  zoscFxGuard guard;
  zoscLightReverbParams set;
  zoscLightReverbParams used;
  zoscFreeverb units[2];
};
static_assert(sizeof(zoscLightReverbState) == 321192);

struct zoscFreeverbParams {
  float freeze;
  float roomSize;
  float damping;
  float wetLevel;
  float dryLevel;
  float width;
};
static_assert(sizeof(zoscFreeverbParams) == 24);

struct zoscFreeverbFxState {
  zoscFxGuard guard;
  zoscFreeverbParams set;
  zoscFreeverb unit;
};
static_assert(sizeof(zoscFreeverbFxState) == 160360);

constexpr uint32_t kZoscSingleFreeverbChannels = 9;
// Record 8 doubles as the record for all channels while its enable is set.
constexpr uint32_t kZoscSingleFreeverbAllRecord = 8;

struct zoscSingleFreeverbRecord {
  float enable;  // processed only above 0
  float roomSize;
  float damping;
  float mix;
  float filterHz;
  float preDelaySeconds;
};

struct zoscSingleFreeverbParams {
  zoscSingleFreeverbRecord records[kZoscSingleFreeverbChannels];
};
static_assert(sizeof(zoscSingleFreeverbParams) == 216);

struct zoscSingleFreeverbState {
  zoscFxGuard guard;
  zoscSingleFreeverbParams set;
  zoscSingleFreeverbParams used;
  zoscFreeverb units[kZoscSingleFreeverbChannels];
};
static_assert(sizeof(zoscSingleFreeverbState) == 1443264);

const zoscLightReverbParams& zoscLightReverbDefaults();
const zoscFreeverbParams& zoscFreeverbDefaults();
const zoscSingleFreeverbParams& zoscSingleFreeverbDefaults();
