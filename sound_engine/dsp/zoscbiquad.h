// Band lists turned into cascades of second-order sections, and the
// cascade's direct-form-II run over interleaved audio. Each band (low-pass,
// high-pass, peaking or notch) comes from an analogue prototype mapped by
// the bilinear transform without frequency pre-warping. Designer A (the
// 4-band sets) spreads a band's gain over its sections; designer B (the
// 8-band set) gives every section the whole gain.
#pragma once

#include <cstdint>

#include "dsp/zoscdspcommon.h"

struct zoscBiquadBand {
  int32_t enabled;  // 0: skipped
  int32_t type;     // 0 low-pass, 1 high-pass, 2 peaking, 3 notch
  int32_t order;    // order / 2 sections
  float frequency;  // Hz
  float quality;    // Q x 1000
  float gain;       // dB
};
static_assert(sizeof(zoscBiquadBand) == 24);

// The factory band of the band-list effects.
constexpr zoscBiquadBand kZoscDefaultBiquadBand = {1, 0, 4, 500.0f, 1100.0f, 0.0f};

struct zoscBiquadSection {
  float a0, a1, a2, b0, b1, b2;
};

constexpr int kZoscBiquadSections4 = 32;
constexpr int kZoscBiquadSections8 = 64;
constexpr int kZoscBiquadChannels = 8;

// A designed cascade: count is twice the number of sections.
struct zoscBiquadCascade4 {
  int32_t count;
  zoscBiquadSection sections[kZoscBiquadSections4];
};
struct zoscBiquadCascade8 {
  int32_t count;
  zoscBiquadSection sections[kZoscBiquadSections8];
};

// The 4-band sets: a cascade and a state per channel.
struct zoscBiquadChannelSet4 {
  zoscBiquadCascade4 cascades[kZoscBiquadChannels];
  float w1[kZoscBiquadChannels][kZoscBiquadSections4];
  float w2[kZoscBiquadChannels][kZoscBiquadSections4];
};
// The 8-band set: one cascade for every channel, a state per channel.
struct zoscBiquadChannelSet8 {
  zoscBiquadCascade8 cascade;
  float w1[kZoscBiquadChannels][kZoscBiquadSections8];
  float w2[kZoscBiquadChannels][kZoscBiquadSections8];
};

// Write the order / 2 identical sections of one band into sections, which
// has room for `room`. 0, kZoscDspInvalidParameter or kZoscDspDegenerate.
zoscResult zoscDesignBand(const zoscBiquadBand& band, float sampleRate, zoscBiquadSection* sections, int room);
zoscResult zoscDesignBandB(const zoscBiquadBand& band, float sampleRate, zoscBiquadSection* sections, int room);

// Design the enabled bands in order. The cascade changes only when every
// band succeeded; after a failure it keeps the filter it had.
zoscResult zoscDesignBands4(const zoscBiquadBand bands[4], const zoscDspFormat& format, zoscBiquadCascade4* cascade);
zoscResult zoscDesignBands8(const zoscBiquadBand bands[8], const zoscDspFormat& format, zoscBiquadCascade8* cascade);

// Copies frames samples (stride floats apart) from in to out, then runs the
// count / 2 sections over out one after another.
void zoscRunCascade(float* w1, float* w2, int32_t count, const zoscBiquadSection* sections, const float* in, float* out,
                    uint32_t frames, uint32_t stride);

// One channel of an interleaved block of the format; channels from the
// ninth on are copied through.
void zoscRunChannelCascade(const zoscDspFormat& format, zoscBiquadChannelSet4* set, const float* in, float* out,
                           uint32_t channel);
void zoscRunChannelCascade(const zoscDspFormat& format, zoscBiquadChannelSet8* set, const float* in, float* out,
                           uint32_t channel);
