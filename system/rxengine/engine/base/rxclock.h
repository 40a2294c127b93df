#pragma once
// The render engine's clock: a high-resolution counter kept in step with the
// millisecond tick count, so that a counter that leaps ahead or falls behind
// is pulled back to the tick count.

#include <cstdint>

// The high-resolution counter the clock reads. By default the counter is the
// os layer's microsecond clock (frequency 1,000,000), and the tick count is
// always the os layer's millisecond clock (which a test can fake). Tests
// install their own counter to make it leap.
struct rxClockCounter {
  bool (*queryFrequency)(void* context, std::uint64_t* out) = nullptr;
  bool (*queryCounter)(void* context, std::uint64_t* out) = nullptr;
  void* context = nullptr;
};

// Null restores the default counter. Install before rxInitClock; the object
// must outlive its use.
void rxSetClockCounter(const rxClockCounter* counter);

void rxInitClock();
void rxTermClock();
// Microseconds since rxInitClock.
std::uint64_t rxGetMicroseconds();
// Milliseconds since rxInitClock, cut to 32 bits.
std::uint32_t rxGetMilliseconds();
