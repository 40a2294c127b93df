#include <gtest/gtest.h>

#include "cmn/kxcountdowntimer.h"
#include "os/os.h"

namespace {

TEST(CountdownTimer, CountsDownOnTheSystemTickFromStartToZero) {
  os::FakeClock clock(5000000);
  kxCountdownTimer timer;
  timer.Set(30);
  EXPECT_TRUE(timer.IsPaused()) << "a new timer waits for Start";
  clock.AdvanceMicroseconds(2000000);
  timer.Step();
  EXPECT_EQ(timer.GetRemainingMicroseconds(), 30000001) << "paused: nothing counted";
  EXPECT_EQ(timer.GetRemainingSeconds(), 30);
  EXPECT_FLOAT_EQ(timer.GetRemainingRatio(), 1.0f);

  timer.Start();
  clock.AdvanceMicroseconds(500000);
  timer.Step();
  EXPECT_EQ(timer.GetRemainingSeconds(), 30) << "29.5 s left shows 30";
  clock.AdvanceMicroseconds(10000000);
  timer.Step();
  EXPECT_EQ(timer.GetRemainingSeconds(), 20);
  EXPECT_FLOAT_EQ(timer.GetRemainingRatio(), 20.0f / 30.0f);

  timer.Pause();
  clock.AdvanceMicroseconds(60000000);
  timer.Step();
  EXPECT_FALSE(timer.IsFinished());
  timer.Start();
  clock.AdvanceMicroseconds(19500001);
  timer.Step();
  EXPECT_TRUE(timer.IsFinished());
  EXPECT_EQ(timer.GetRemainingMicroseconds(), 0) << "never below 0";
  EXPECT_EQ(timer.GetRemainingSeconds(), 0);
  EXPECT_FLOAT_EQ(timer.GetRemainingRatio(), 0.0f);
}

}  // namespace
