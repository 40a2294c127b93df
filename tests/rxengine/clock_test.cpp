#include "base/rxclock.h"
#include "base/rxdatetime.h"

#include "os/os.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <time.h>

namespace {
// A high-resolution counter at 10 MHz that the test moves by hand; the tick
// count comes from the os layer's fake clock.
struct ScriptedCounter {
  std::uint64_t value = 5'000'000'000ull;
  bool readable = true;
  rxClockCounter hooks;

  ScriptedCounter() {
    hooks.queryFrequency = [](void*, std::uint64_t* out) {
      *out = 10'000'000;
      return true;
    };
    hooks.queryCounter = [](void* self, std::uint64_t* out) {
      auto* c = static_cast<ScriptedCounter*>(self);
      *out = c->value;
      return c->readable;
    };
    hooks.context = this;
    rxSetClockCounter(&hooks);
  }
  ~ScriptedCounter() { rxSetClockCounter(nullptr); }

  void AdvanceMilliseconds(std::int64_t ms) { value += static_cast<std::uint64_t>(ms * 10'000); }
};

TEST(RxClock, FollowsTheCounterWhileItAgreesWithTheTickCount) {
  os::FakeClock ticks(1'000'000);
  ScriptedCounter counter;
  rxInitClock();
  EXPECT_EQ(rxGetMicroseconds(), 0u);

  counter.value += 12'345;  // 1234.5 us
  ticks.AdvanceMilliseconds(1);
  EXPECT_EQ(rxGetMicroseconds(), 1234u);
  counter.AdvanceMilliseconds(1000);
  ticks.AdvanceMilliseconds(1050);  // 50 ms apart: within the tolerance
  EXPECT_EQ(rxGetMilliseconds(), 1001u);
  rxTermClock();
}

TEST(RxClock, LeapsOfTheCounterAreCorrectedAgainstTheTickCount) {
  os::FakeClock ticks(0);
  ScriptedCounter counter;
  rxInitClock();
  counter.AdvanceMilliseconds(1000);
  ticks.AdvanceMilliseconds(1000);
  ASSERT_EQ(rxGetMilliseconds(), 1000u);

  // The counter jumps 500 ms ahead while 10 ms pass: the jump is left out.
  counter.AdvanceMilliseconds(510);
  ticks.AdvanceMilliseconds(10);
  EXPECT_EQ(rxGetMilliseconds(), 1010u);
  // Afterwards the clock runs on from the corrected base.
  counter.AdvanceMilliseconds(20);
  ticks.AdvanceMilliseconds(20);
  EXPECT_EQ(rxGetMicroseconds(), 1'030'000u);

  // Running 80 ms ahead is within the tolerance. A later 500 ms jump is cut
  // to the counter time since the previous reading, so the reading never
  // goes back.
  counter.AdvanceMilliseconds(80);
  EXPECT_EQ(rxGetMilliseconds(), 1110u);
  counter.AdvanceMilliseconds(500);
  EXPECT_EQ(rxGetMilliseconds(), 1110u);

  // The counter falls more than 100 ms behind the tick count: the reading
  // moves forward by the difference.
  ticks.AdvanceMilliseconds(300);
  EXPECT_EQ(rxGetMilliseconds(), 1330u);
  rxTermClock();
}

TEST(RxClock, FallsBackToTheTickCountWithoutACounter) {
  os::FakeClock ticks(0);
  ScriptedCounter counter;
  counter.readable = false;
  rxInitClock();
  ticks.AdvanceMilliseconds(250);
  EXPECT_EQ(rxGetMicroseconds(), 250'000u);
  EXPECT_EQ(rxGetMilliseconds(), 250u);

  // A counter that fails later falls back for that reading only.
  counter.readable = true;
  rxInitClock();
  ticks.AdvanceMilliseconds(40);
  counter.AdvanceMilliseconds(40);
  EXPECT_EQ(rxGetMilliseconds(), 40u);
  counter.readable = false;
  ticks.AdvanceMilliseconds(5);
  EXPECT_EQ(rxGetMilliseconds(), 45u);
  rxTermClock();
}

rxDateTime Date(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
  rxDateTime t;
  t.year = static_cast<std::uint16_t>(y);
  t.month = static_cast<std::uint16_t>(mo);
  t.day = static_cast<std::uint16_t>(d);
  t.hour = static_cast<std::uint16_t>(h);
  t.minute = static_cast<std::uint16_t>(mi);
  t.second = static_cast<std::uint16_t>(s);
  t.nanoseconds = ms * 1'000'000;
  return t;
}

TEST(RxDateTime, AddDaysCrossesMonthsYearsAndLeapDays) {
  struct Case {
    const char* what;
    rxDateTime from;
    std::int16_t days;
    rxDateTime to;
  };
  const Case cases[] = {
      {"back over a leap day", Date(2024, 3, 1), -1, Date(2024, 2, 29)},
      {"no leap day in 2023", Date(2023, 3, 1), -1, Date(2023, 2, 28)},
      {"no leap day in 1900", Date(1900, 3, 1), -1, Date(1900, 2, 28)},
      {"leap day in 2000", Date(2000, 2, 28, 23, 59, 59, 999), 1, Date(2000, 2, 29, 23, 59, 59, 999)},
      {"into the next year", Date(2023, 12, 31, 12, 30), 1, Date(2024, 1, 1, 12, 30)},
      {"a whole leap year", Date(2024, 1, 1), 366, Date(2025, 1, 1)},
  };
  for (const Case& c : cases) {
    rxDateTime t = c.from;
    EXPECT_EQ(t.AddDays(c.days), kRxOk) << c.what;
    EXPECT_EQ(t, c.to) << c.what;
  }
}

TEST(RxDateTime, InvalidDatesAreRejectedAndLeftUnchanged) {
  const rxDateTime invalid[] = {Date(2023, 2, 29), Date(2024, 13, 1), Date(2024, 1, 1, 24), Date(1600, 12, 31),
                                Date(2024, 1, 1, 0, 0, 0, 1000)};
  for (const rxDateTime& d : invalid) {
    rxDateTime t = d;
    EXPECT_EQ(t.AddDays(1), kRxFail);
    EXPECT_EQ(t, d);
    std::uint64_t ft = 123;
    EXPECT_EQ(t.ToFileTime(&ft), kRxFail);
    EXPECT_EQ(ft, 123u);
  }
  rxDateTime t = Date(2024, 1, 1);
  EXPECT_EQ(t.FromFileTime(0x8000000000000000ull), kRxFail);
  EXPECT_EQ(t, Date(2024, 1, 1));
  rxDateTime early = Date(1601, 1, 1);
  EXPECT_EQ(early.AddDays(-1), kRxFail);
}

TEST(RxDateTime, FileTimesRoundTrip) {
  rxDateTime t;
  ASSERT_EQ(t.FromFileTime(0), kRxOk);
  EXPECT_EQ(t, Date(1601, 1, 1));
  // 1 January 1970 is 116444736000000000 intervals after 1601; plus 1.5 s.
  ASSERT_EQ(t.FromFileTime(116444736000000000ull + 15'000'000ull), kRxOk);
  EXPECT_EQ(t, Date(1970, 1, 1, 0, 0, 1, 500));
  std::uint64_t ft = 0;
  ASSERT_EQ(Date(2024, 2, 29, 13, 14, 15, 16).ToFileTime(&ft), kRxOk);
  ASSERT_EQ(t.FromFileTime(ft), kRxOk);
  EXPECT_EQ(t, Date(2024, 2, 29, 13, 14, 15, 16));
}

TEST(RxDateTime, ToLocalAppliesTheZoneOfThatDate) {
  const char* saved = std::getenv("TZ");
  const std::string previous = saved ? saved : "";
  setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
  tzset();
  rxDateTime local;
  EXPECT_EQ(Date(2024, 1, 15, 23, 30).ToLocal(&local), kRxOk);
  EXPECT_EQ(local, Date(2024, 1, 16, 0, 30));
  EXPECT_EQ(Date(2024, 7, 15, 12, 0, 0, 250).ToLocal(&local), kRxOk);
  EXPECT_EQ(local, Date(2024, 7, 15, 14, 0, 0, 250));
  if (saved)
    setenv("TZ", previous.c_str(), 1);
  else
    unsetenv("TZ");
  tzset();
}
}  // namespace
