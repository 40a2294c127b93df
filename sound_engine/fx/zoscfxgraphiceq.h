// The "GEQ" effect plugin: a ten-band graphic equaliser of fixed bands (a
// low shelf, eight peaks an octave apart from 75 Hz, a high shelf) set by
// their gains alone, with the band constants of 48 kHz at every rate. A
// change of gains cross-fades from the old filters to the new ones over
// the next block.
#pragma once

#include <atomic>
#include <cstdint>

#include "fx/zoscfxcommon.h"
#include "mixer/zoscplugin.h"

constexpr uint32_t kZoscGraphicEqBands = 10;
constexpr uint32_t kZoscGraphicEqChannels = 10;

struct zoscGraphicEqParams {
  float gains[kZoscGraphicEqBands];  // dB, band 0 first
};
static_assert(sizeof(zoscGraphicEqParams) == 40);

// What a block's response is made of: the coefficients and the filter
// states (a shelf uses its first state; a peak {x1, x2, y1, y2}). The old
// set of a cross-fade is a copy of it in the scratch.
struct zoscGraphicEqFilters {
  float k[kZoscGraphicEqBands];  // (V - 1) / 2; 0 skips the band
  float c[kZoscGraphicEqBands];
  float e[kZoscGraphicEqBands];
  float state[kZoscGraphicEqChannels][kZoscGraphicEqBands][4];
};
static_assert(sizeof(zoscGraphicEqFilters) == 1720);

struct zoscGraphicEqState {
  std::atomic<uint32_t> dirty;
  zoscFxLock lock;
  uint32_t first;  // the first recomputation does not cross-fade
  uint32_t channels;
  zoscGraphicEqParams set;
  zoscGraphicEqFilters filters;
};
constexpr uint32_t kZoscGraphicEqInstanceSize = 1784;
static_assert(sizeof(zoscGraphicEqState) <= kZoscGraphicEqInstanceSize);

// One sample of one channel through the ten bands.
float zoscGraphicEqFilterSample(zoscGraphicEqFilters& filters, uint32_t channel, float x);
