#pragma once
// A countdown in microseconds driven by the system tick: the online
// selection screens show its remaining seconds and ratio. It starts paused;
// Start takes the current tick and Step subtracts the time elapsed since the
// last step until nothing remains.

#include <cstdint>

class kxCountdownTimer {
 public:
  static constexpr int64_t kMicrosecondsPerSecond = 1000000;

  // Duration in seconds; remaining = seconds x 1,000,000 + 1 (so that a
  // fresh timer shows the whole duration for its first second).
  void Set(int32_t seconds);
  // Clears the finished and paused flags and takes the current tick.
  void Start();
  void Pause() { paused_ = 1; }
  // Unless paused or already at 0: subtracts the microseconds since the
  // last tick; at 0 or below the remaining time is 0 and the timer has
  // finished.
  void Step();

  // The whole remaining seconds, plus 1 while they are below the duration
  // (a countdown from 10 shows 10 ... 1); 0 once nothing remains.
  int32_t GetRemainingSeconds() const;
  // The whole remaining seconds over the duration; 0 when nothing remains
  // or without a duration.
  float GetRemainingRatio() const;

  int32_t GetDuration() const { return duration_; }
  int64_t GetRemainingMicroseconds() const { return remaining_; }
  bool IsFinished() const { return finished_ != 0; }
  bool IsPaused() const { return paused_ != 0; }

 private:
  int32_t duration_ = 0;
  uint64_t lastTick_ = 0;
  int64_t remaining_ = 0;
  int32_t finished_ = 0;
  int32_t paused_ = 1;
};
