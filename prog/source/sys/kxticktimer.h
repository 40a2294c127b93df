#pragma once
// A countdown in whole seconds measured with the os millisecond tick count,
// for screens with a time limit. Times are kept in microseconds.

#include <cstdint>

class kxTickTimer {
 public:
  kxTickTimer() = default;
  virtual ~kxTickTimer() = default;

  void Start(uint32_t seconds);
  void Restart();
  void SetSeconds(uint32_t seconds);
  virtual void Update();
  // Whole seconds left, counted up so that the last second shows 1; 0 once
  // expired or when not started.
  uint32_t GetDisplaySeconds() const;
  float GetRatio() const;

  bool IsExpired() const { return expired_ != 0; }
  bool IsStopped() const { return stopped_ != 0; }
  int64_t GetRemainingMicroseconds() const { return remaining_; }

 private:
  static int64_t TickMicroseconds();

  uint32_t seconds_ = 0;
  int64_t lastTick_ = 0;
  int64_t remaining_ = 0;
  int32_t expired_ = 0;
  int32_t stopped_ = 1;
};
