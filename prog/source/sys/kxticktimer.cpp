#include "sys/kxticktimer.h"

#include "os/os.h"

namespace {
// The tick count is 32 bits of milliseconds; it wraps after about 49.7 days.
constexpr int64_t kTickWrapMicroseconds = (int64_t{1} << 32) * 1000;
}  // namespace

int64_t kxTickTimer::TickMicroseconds() {
  return static_cast<int64_t>(static_cast<uint32_t>(os::NowMilliseconds())) * 1000;
}

void kxTickTimer::Start(uint32_t seconds) {
  SetSeconds(seconds);
  Restart();
}

void kxTickTimer::Restart() {
  expired_ = 0;
  lastTick_ = TickMicroseconds();
  stopped_ = 0;
}

void kxTickTimer::SetSeconds(uint32_t seconds) {
  seconds_ = seconds;
  remaining_ = static_cast<int64_t>(seconds) * 1000000 + 1;
}

void kxTickTimer::Update() {
  if (stopped_ != 0 || remaining_ == 0) return;
  const int64_t now = TickMicroseconds();
  // A tick count that wrapped since the last update counts the time up to
  // the wrap plus the time after it.
  const int64_t elapsed = lastTick_ <= now ? now - lastTick_ : kTickWrapMicroseconds - lastTick_ + now;
  remaining_ -= elapsed;
  lastTick_ = now;
  if (remaining_ <= 0) {
    remaining_ = 0;
    lastTick_ = 0;
    stopped_ = 0;
    expired_ = 1;
  }
}

uint32_t kxTickTimer::GetDisplaySeconds() const {
  if (remaining_ == 0) return 0;
  uint32_t n = static_cast<uint32_t>(remaining_ / 1000000);
  if (n < seconds_) ++n;
  return n;
}

float kxTickTimer::GetRatio() const {
  if (remaining_ == 0 || seconds_ == 0) return 0.0f;
  return static_cast<float>(remaining_ / 1000000) / static_cast<float>(seconds_);
}
