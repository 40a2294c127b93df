// The stereo / mono reverberator: eight damped feedback combs in parallel
// and four all-passes in series per channel, the right network's lines a
// little longer than the left's, with an optional low-cut high-pass and a
// pre-delay on the input. All delay memory lives inside the object; the
// owner sets parameters and processes under its own lock.
#pragma once

#include <cstddef>
#include <cstdint>

struct zoscFreeverbComb {
  float feedback;
  float store;  // the damping low-pass's state
  float damp1;
  float damp2;
  uint32_t offset;  // first float of its line in the delay block
  uint32_t length;
  uint32_t position;
  uint32_t reserved;
};

struct zoscFreeverbAllpass {
  float feedback;
  uint32_t offset;
  uint32_t length;
  uint32_t position;
};

constexpr uint32_t kZoscFreeverbBlockFloats = 39880;
constexpr uint32_t kZoscFreeverbMaxPreDelay = 14400;
constexpr int kZoscFreeverbLowCutCount = 24;

// One low-cut high-pass: b2 = b0 and b1 = -2 b0.
struct zoscFreeverbLowCut {
  float hz;
  float b0;
  float a1;
  float a2;
};
extern const zoscFreeverbLowCut kZoscFreeverbLowCuts[kZoscFreeverbLowCutCount];

struct zoscFreeverb {
  float gain;
  float roomSize;  // stored (scaled) values
  float damp;
  float wet;
  float wet1;
  float wet2;
  float dry;
  float width;
  float lowCutHz;  // 0: none
  uint8_t mode;    // 1 frozen
  uint8_t dirty;
  uint8_t pad[2];
  zoscFreeverbComb combs[16];  // L1, R1, L2, R2, ...
  zoscFreeverbAllpass allpasses[8];
  uint32_t preDelayLength;
  uint32_t preDelayPosition;
  float x1, x2, y1, y2;  // low-cut history
  int32_t lowCut;        // table entry, -1 none
  uint8_t reserved[84];
  // Combs interleaved left/right, then the all-passes the same way, then
  // the pre-delay.
  float block[kZoscFreeverbBlockFloats];

  void Init();
  void SetRoomSize(float v);
  void SetRoomSizeUnscaled(float v);
  void SetDamp(float v);
  void SetWet(float v);
  void SetDry(float v);
  void SetWidth(float v);
  void SetMode(float v);
  void SetPreDelay(float seconds);
  void SetLowCut(float hz);
  void ResetLowCut();
  void ClearLowCutHistory();
  void Mute();
  // Interleaved frames: stride is the distance in floats between two
  // samples of one channel. Output may be the input.
  void ProcessStereo(const float* inL, const float* inR, float* outL, float* outR, uint32_t frames, uint32_t stride);
  void ProcessMono(float* io, uint32_t frames, uint32_t stride);

  float* PreDelayBuffer() { return block + (kZoscFreeverbBlockFloats - kZoscFreeverbMaxPreDelay); }

 private:
  void Update();
  float Input(float x);
};
static_assert(offsetof(zoscFreeverb, block) == 792);
static_assert(sizeof(zoscFreeverb) == 160312);
