// Up to six delay taps, each fed a weighted mono mix of the input channels
// through a feedback line with an optional low-pass in the loop, mixed back
// with its own dry/wet balance and per-channel weights. The owner supplies
// the lines (one capacity per tap, laid end to end) and the block scratch.
#pragma once

#include <cstdint>

constexpr int kZoscDelayTaps = 6;

struct zoscDelayTapParams {
  int32_t enabled;
  float time;       // seconds
  float inputGain;  // weight of the new input written into the line
  float feedback;   // weight of the delayed signal written back
  float cutoff;     // low-pass corner in Hz; 0 or less: no filter
  float mix;        // 0 dry only, 1 delayed only
  float inputWeights[6];
  float outputWeights[6];
};
static_assert(sizeof(zoscDelayTapParams) == 72);

// A second-order section with its direct-form-II state.
struct zoscDelayLowPass {
  float a1, a2, b0, b1, b2;
  float w1, w2;
};

struct zoscDelayTap {
  uint32_t position;
  uint32_t lengthBytes;
  uint32_t filterActive;
  uint32_t reserved;
  float* line;
  zoscDelayTapParams params;
  zoscDelayLowPass filter;
  uint32_t pad;
};
static_assert(sizeof(zoscDelayTap) == 128);

// The low-pass of the feedback loop (Q 0.8, bilinear without pre-warping).
void zoscDesignLowPassQ08(float cutoff, float rate, zoscDelayLowPass* section);
float zoscBiquadStep(zoscDelayLowPass* section, float x);

struct zoscMultiTapDelay {
  // Set by the owner when the instance is made.
  uint32_t tapCount;  // taps of the instance (at most 6)
  uint32_t frames;    // frames per block
  uint32_t channels;  // interleaved channels of a block
  float* lines;       // tapCount x the per-tap capacity
  // Rebuilt by Configure.
  uint32_t activeTaps;
  zoscDelayTap taps[kZoscDelayTaps];

  // Lays out the enabled taps' lines (capacity in bytes per tap), clears
  // them and designs their filters.
  void Configure(const zoscDelayTapParams params[kZoscDelayTaps], uint32_t rate, uint32_t capacity);
  // One block; scratch holds (6 + channels) x frames floats.
  void Process(const float* in, float* out, float* scratch);

  static uint32_t ScratchFloats(uint32_t frames, uint32_t channels) { return (6 + channels) * frames; }
};
