#pragma once
// Counts whole frames while advancing in steps of 1/256 frame, so a timer
// can run slower or faster than one frame per update, or count down. A plain
// value object: six words, no allocation.

#include <cstdint>

class kxFrameCounter {
 public:
  static constexpr int32_t kOneFrame = 256;

  // frame = previous frame = position = previous position = 0, step 256,
  // changed 0.
  kxFrameCounter() = default;

  // Both frames become `frame`, both positions frame x 256, changed 1; the
  // step is kept.
  void Reset(int32_t frame);
  // Moves the position by `step` (1/256 frames); the frame follows it,
  // rounded toward minus infinity; changed tells whether the frame moved.
  void Advance(int32_t step);

  int32_t frame = 0;
  int32_t previousFrame = 0;
  int32_t position = 0;
  int32_t previousPosition = 0;
  // The owner's usual step, handed to Advance by the owner.
  int32_t step = kOneFrame;
  int32_t changed = 0;
};
