#include "battle/player/kxcharacter_base/kxframecounter.h"

void kxFrameCounter::Reset(int32_t newFrame) {
  frame = newFrame;
  previousFrame = newFrame;
  // Wraps like the 32-bit word it is, never as undefined overflow.
  position = static_cast<int32_t>(static_cast<uint32_t>(newFrame) * static_cast<uint32_t>(kOneFrame));
  previousPosition = position;
  changed = 1;
}

void kxFrameCounter::Advance(int32_t delta) {
  previousPosition = position;
  position = static_cast<int32_t>(static_cast<uint32_t>(position) + static_cast<uint32_t>(delta));
  previousFrame = frame;
  // Arithmetic shift: -128 gives frame -1.
  frame = position >> 8;
  changed = frame != previousFrame ? 1 : 0;
}
