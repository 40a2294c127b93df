#include "cmn/kxcountdowntimer.h"

#include "os/os.h"

void kxCountdownTimer::Set(int32_t seconds) {
  duration_ = seconds;
  remaining_ = static_cast<int64_t>(seconds) * kMicrosecondsPerSecond + 1;
}

void kxCountdownTimer::Start() {
  finished_ = 0;
  paused_ = 0;
  lastTick_ = os::NowMicroseconds();
}

void kxCountdownTimer::Step() {
  const uint64_t now = os::NowMicroseconds();
  const uint64_t elapsed = now >= lastTick_ ? now - lastTick_ : 0;
  lastTick_ = now;
  if (paused_ != 0 || remaining_ <= 0) return;
  remaining_ -= static_cast<int64_t>(elapsed);
  if (remaining_ <= 0) {
    remaining_ = 0;
    finished_ = 1;
  }
}

int32_t kxCountdownTimer::GetRemainingSeconds() const {
  // A finished countdown shows 0, not the rounded-up 1.
  if (remaining_ <= 0) return 0;
  const int32_t whole = static_cast<int32_t>(remaining_ / kMicrosecondsPerSecond);
  return whole < duration_ ? whole + 1 : whole;
}

float kxCountdownTimer::GetRemainingRatio() const {
  if (remaining_ <= 0 || duration_ <= 0) return 0.0f;
  return static_cast<float>(GetRemainingSeconds()) / static_cast<float>(duration_);
}
