#pragma once
// The duel's frame clocks. The all-frames clock is the duel frame counter
// the rest of the game reads (even and odd duel frames); the freezes and the
// slow motion are added with the timers' owner.

#include <cstdint>

// Slow-motion factor of the duel (1.0 normal), read by everything that
// advances with the duel.
extern float kxDuelSpeedRate;

class kxDuelTimerManager {
 public:
  virtual ~kxDuelTimerManager() = default;

  // Clocks back to 0 and the duel at normal speed.
  void Reset() {
    allFrames = 0;
    normalFrames = 0;
    timeStoppedFrames = 0;
    kxDuelSpeedRate = 1.0f;
  }
  void Update() {}
  int32_t GetFrameCount() const { return allFrames; }

  int32_t allFrames = 0;
  int32_t normalFrames = 0;
  int32_t timeStoppedFrames = 0;
};
