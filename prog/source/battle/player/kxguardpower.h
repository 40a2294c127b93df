#pragma once
// The guard power of a fighter: guarding spends it and the guard breaks when
// it runs out. After a spend it waits a delay, then recovers at a rate that
// grows while the value is low. In practice (game mode 3) the side's guard
// percentage caps it, and the practice guard mode can hold it at the cap
// (1 or 2) and make guarding free (2).

#include <cstdint>

struct kxGuardPower {
  // Stores the start fraction (below it the recovery is boosted), the
  // initial rate and the range up to the target rate, and the delay
  // (truncated) that every real consumption restarts.
  void Setup(float startFraction, float initialRate, float targetRate, float delayFrames);
  // The value at its cap, no delay.
  void Refill();
  // One logic frame's recovery of `amount`, boosted below the start
  // fraction, once the delay has run out (at once in the forced practice
  // modes, which hold the value at the cap).
  void Recover(float amount);
  // Lowers the value by `amount` (kept within 0..max) unless `testOnly`;
  // true when the result is 0 or less. Free in practice guard mode 2.
  bool Consume(float amount, bool testOnly);
  // max, or in game mode 3 max times the side's practice guard percentage.
  float GetCap() const;
  // Practice guard mode 2 in game mode 3: guarding costs nothing.
  bool IsConsumptionFree() const;

  float value = 1.0f;
  float max = 1.0f;
  // The value at the end of the previous frame.
  float previous = 1.0f;
  // Frames left before recovery starts.
  int32_t delay = 0;
  float startFraction = 0.5f;
  float initialRate = 0.5f;
  float rateRange = 0.5f;
  int32_t delayCount = 30;
  int32_t side = -1;
  // The fighter's work word and the peak it raises (consumption and
  // RaiseGuardPowerPeak).
  float work = 0.0f;
  float peak = 0.0f;
};
