#include "base/rxclock.h"

#include "os/os.h"

#include <atomic>
#include <mutex>

namespace {
bool DefaultFrequency(void*, std::uint64_t* out) {
  *out = 1000000;
  return true;
}

bool DefaultCounter(void*, std::uint64_t* out) {
  *out = os::NowMicroseconds();
  return true;
}

const rxClockCounter kDefaultCounter = {DefaultFrequency, DefaultCounter, nullptr};
std::atomic<const rxClockCounter*> g_counter{&kDefaultCounter};

// The base and the previous reading move on every reading from any thread:
// they are kept consistent under one lock.
struct ClockState {
  std::mutex lock;
  bool periodRaised = false;
  bool hasCounter = false;
  std::uint64_t frequency = 0;
  std::int64_t base = 0;
  std::int64_t lastElapsed = 0;
  std::atomic<std::uint64_t> startTick{0};
} g_clock;

constexpr std::int64_t kLeapMilliseconds = 100;

std::int64_t MulDiv(std::int64_t value, std::int64_t mul, std::int64_t div) {
  return static_cast<std::int64_t>(static_cast<__int128>(value) * mul / div);
}

// Elapsed counter units since the base, corrected for leaps against the tick
// count. False when the counter cannot be read.
bool ReadElapsed(std::int64_t* elapsedOut, std::uint64_t* frequencyOut) {
  const rxClockCounter* counter = g_counter.load();
  std::lock_guard<std::mutex> guard(g_clock.lock);
  std::uint64_t now = 0;
  if (!g_clock.hasCounter || !counter->queryCounter(counter->context, &now)) return false;
  const std::int64_t freq = static_cast<std::int64_t>(g_clock.frequency);
  std::int64_t elapsed = static_cast<std::int64_t>(now) - g_clock.base;
  const std::int64_t counterMs = MulDiv(elapsed, 1000, freq);
  const std::int64_t tickMs = static_cast<std::int64_t>(os::NowMilliseconds() - g_clock.startTick.load());
  const std::int64_t difference = counterMs - tickMs;
  if (difference > kLeapMilliseconds || difference < -kLeapMilliseconds) {
    std::int64_t adjustment = MulDiv(difference, freq, 1000);
    const std::int64_t sinceLast = elapsed - g_clock.lastElapsed;
    if (adjustment > sinceLast) adjustment = sinceLast;
    g_clock.base += adjustment;
    elapsed -= adjustment;
  }
  g_clock.lastElapsed = elapsed;
  *elapsedOut = elapsed;
  *frequencyOut = g_clock.frequency;
  return true;
}
}  // namespace

void rxSetClockCounter(const rxClockCounter* counter) { g_counter.store(counter ? counter : &kDefaultCounter); }

void rxInitClock() {
  const rxClockCounter* counter = g_counter.load();
  std::lock_guard<std::mutex> guard(g_clock.lock);
  // Linux timers already have fine resolution; the flag only records that
  // the clock is running.
  g_clock.periodRaised = true;
  std::uint64_t frequency = 0;
  std::uint64_t base = 0;
  g_clock.hasCounter = counter->queryFrequency(counter->context, &frequency) && frequency != 0 &&
                       counter->queryCounter(counter->context, &base);
  g_clock.frequency = g_clock.hasCounter ? frequency : 0;
  g_clock.base = static_cast<std::int64_t>(base);
  g_clock.lastElapsed = 0;
  g_clock.startTick.store(os::NowMilliseconds());
}

void rxTermClock() {
  std::lock_guard<std::mutex> guard(g_clock.lock);
  g_clock.periodRaised = false;
}

std::uint64_t rxGetMicroseconds() {
  std::int64_t elapsed;
  std::uint64_t frequency;
  if (!ReadElapsed(&elapsed, &frequency)) return (os::NowMilliseconds() - g_clock.startTick.load()) * 1000;
  return static_cast<std::uint64_t>(MulDiv(elapsed, 1000000, static_cast<std::int64_t>(frequency)));
}

std::uint32_t rxGetMilliseconds() {
  std::int64_t elapsed;
  std::uint64_t frequency;
  if (!ReadElapsed(&elapsed, &frequency))
    return static_cast<std::uint32_t>(os::NowMilliseconds() - g_clock.startTick.load());
  return static_cast<std::uint32_t>(MulDiv(elapsed, 1000, static_cast<std::int64_t>(frequency)));
}
