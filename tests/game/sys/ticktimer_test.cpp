#include <gtest/gtest.h>

#include "os/os.h"
#include "sys/kxticktimer.h"

namespace {

TEST(TickTimer, DisplaySecondsCountDown) {
  os::FakeClock clock(1000000);
  kxTickTimer timer;
  EXPECT_TRUE(timer.IsStopped());
  EXPECT_EQ(timer.GetDisplaySeconds(), 0u);
  timer.Start(30);
  EXPECT_FALSE(timer.IsStopped());
  struct Step {
    uint64_t advanceMs;
    uint32_t display;
    // At exactly 30 s one microsecond is left (the start adds one), so the
    // display holds 1 until the next tick.
  } steps[] = {{0, 30}, {500, 30}, {29000, 1}, {500, 1}, {1, 0}};
  for (const Step& s : steps) {
    clock.AdvanceMilliseconds(s.advanceMs);
    timer.Update();
    EXPECT_EQ(timer.GetDisplaySeconds(), s.display) << "after +" << s.advanceMs << " ms";
  }
  EXPECT_TRUE(timer.IsExpired());
  EXPECT_FLOAT_EQ(timer.GetRatio(), 0.0f);
  clock.AdvanceMilliseconds(5000);
  timer.Update();  // expired: nothing moves
  EXPECT_EQ(timer.GetDisplaySeconds(), 0u);
}

TEST(TickTimer, RatioAndSetSecondsKeepRunningState) {
  os::FakeClock clock;
  kxTickTimer timer;
  timer.Start(10);
  clock.AdvanceMilliseconds(5500);
  timer.Update();
  EXPECT_FLOAT_EQ(timer.GetRatio(), 0.4f);  // 4 whole seconds of 10
  timer.SetSeconds(20);
  EXPECT_FALSE(timer.IsStopped());
  EXPECT_EQ(timer.GetDisplaySeconds(), 20u);

  kxTickTimer idle;
  idle.SetSeconds(5);
  clock.AdvanceMilliseconds(3000);
  idle.Update();  // never started: stays at its full time
  EXPECT_EQ(idle.GetDisplaySeconds(), 5u);
}

TEST(TickTimer, TickCountWrapCountsOnlyElapsedTime) {
  // 2 s before the 32-bit millisecond tick count wraps.
  os::FakeClock clock(((uint64_t{1} << 32) - 2000) * 1000);
  kxTickTimer timer;
  timer.Start(10);
  clock.AdvanceMilliseconds(3000);  // wraps
  timer.Update();
  EXPECT_EQ(timer.GetRemainingMicroseconds(), 7000001);
  EXPECT_EQ(timer.GetDisplaySeconds(), 8u);
}

}  // namespace
