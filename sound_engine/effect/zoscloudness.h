// Programme loudness after ITU-R BS.1770 with EBU R128 gating: K-weighted
// energy in 100 ms blocks, a momentary reading over the last four blocks,
// a short-term reading over the last 30 momentary windows with a relative
// gate, and an integrated reading from a histogram of 0.1 LU bins. The
// mixer core feeds it the final mix once per period; only the first six
// channels are measured and channel 3 (the low-frequency channel) does not
// count.
#pragma once

#include <cstdint>

#include "core/zoscresult.h"

constexpr float kZoscLoudnessFloor = -70.0f;
constexpr uint32_t kZoscLoudnessChannels = 6;
constexpr uint32_t kZoscLoudnessShortEntries = 30;
constexpr uint32_t kZoscLoudnessBins = 700;

struct zoscLoudnessMeter {
  uint32_t sampleRate;
  uint32_t channels;
  uint32_t blockIndex;    // 0 or 1
  uint32_t blockSamples;  // counted in the current block
  uint8_t resetRequested;
  float momentary;
  float shortTerm;
  float integrated;
  float filter[kZoscLoudnessChannels][4];  // two sections, two delay values each
  float blockEnergy[2][kZoscLoudnessChannels];
  float window[4][kZoscLoudnessChannels];
  uint32_t windowIndex;
  struct {
    float power;
    float loudness;
  } shortRing[kZoscLoudnessShortEntries];
  uint32_t shortIndex;
  uint32_t shortCount;
  float shortResult;
  struct {
    uint32_t count;
    float power;
  } histogram[kZoscLoudnessBins];
  float integratedResult;
};

// Readings back to -70, the window, short-term ring and histogram cleared.
void zoscLoudnessReset(zoscLoudnessMeter* meter);
// The mixer core's full reset: also the filters, block sums and counters,
// with the stream's figures.
void zoscLoudnessStart(zoscLoudnessMeter* meter, uint32_t sampleRate, uint32_t channels);
// Measures interleaved frames; the readings change when a block completes.
zoscResult zoscLoudnessFeed(zoscLoudnessMeter* meter, const float* samples, uint32_t frames);
// 10 log10(power) - 0.691, not below -70.
float zoscLoudnessOfPower(float power);
