#include <gtest/gtest.h>

#include <string>

#include "battle/duelmanager/kxdueltimermanager.h"
#include "battle/duelmanager/kxdueltimestopmanager.h"
#include "battle/kxbattledirectionmanager.h"
#include "duelframe.h"

namespace {

using testsupport::DuelFrame;

// Freeze requests against a running 20-frame freeze (the first freeze and
// the second behave alike).
TEST(DuelTimers, AShorterFreezeRequestWaitsUnlessForced) {
  struct Case {
    const char* name;
    int32_t frames;
    bool force;
    int32_t countdownAfter;  // after one more logic step
  } const cases[] = {
      {"shorter, not forced: ignored", 10, false, 19},
      {"shorter, forced: replaces", 5, true, 5},
      {"longer: replaces", 30, false, 30},
      {"zero frames, forced: ignored", 0, true, 19},
  };
  for (const Case& c : cases) {
    for (int32_t which = 0; which < 2; ++which) {
      SCOPED_TRACE(std::string(c.name) + (which == 0 ? " (A)" : " (B)"));
      DuelFrame f(30);
      kxDuelTimerManager& t = f.Duel().GetTimerManager();
      auto request = [&](int32_t n, bool force) { which == 0 ? t.RequestStopA(n, force) : t.RequestStopB(n, force); };
      auto countdown = [&] { return which == 0 ? t.stopA.countdown : t.stopB.countdown; };
      request(20, false);
      t.Update();
      EXPECT_EQ(countdown(), 20);
      request(c.frames, c.force);
      t.Update();
      EXPECT_EQ(countdown(), c.countdownAfter);
    }
  }
}

TEST(DuelTimers, SlowMotionWaitsWhileAFreezeRunsAndStepsOnOddFramesAt60) {
  DuelFrame f(60);
  kxDuelTimerManager& t = f.Duel().GetTimerManager();
  t.SetSlowMotion(0.5f, 3);
  t.Update();  // frame 0 is even: the logic does not advance
  EXPECT_EQ(kxDuelSpeedRate, 1.0f);
  EXPECT_EQ(t.GetFrameCount(), 1);
  t.Update();  // frame 1: the request starts
  EXPECT_EQ(kxDuelSpeedRate, 0.5f);
  EXPECT_EQ(t.slow.countdown, 3);
  t.RequestStopA(2, false);
  // Logic steps: the freeze starts (2) and counts 1; the slow motion holds
  // while it is 1 or more, then counts 2, 1, 0.
  const int32_t expected[] = {3, 3, 2, 1};
  for (int32_t want : expected) {
    t.Update();
    t.Update();
    EXPECT_EQ(t.slow.countdown, want);
    EXPECT_EQ(kxDuelSpeedRate, 0.5f);
  }
  t.Update();
  t.Update();
  EXPECT_EQ(t.slow.active, 0);
  EXPECT_EQ(kxDuelSpeedRate, 1.0f);
  t.Reset();
  EXPECT_EQ(t.GetFrameCount(), 0);
}

TEST(DuelTimers, ClocksUnderTimeStopAndDirections) {
  struct Case {
    const char* name;
    int32_t direction;  // 0 none
    int32_t normal, combined;
  } const cases[] = {
      {"no direction", 0, 4, 4},        {"throw direction 12", 12, 4, 4}, {"lock-damage direction 13", 13, 4, 4},
      {"taunt direction 14", 14, 0, 0}, {"battle begin 1", 1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DuelFrame f(60);
    kxDuelTimerManager& t = f.Duel().GetTimerManager();
    if (c.direction != 0) kxBattleDirectionManager::BeginDirection(0, c.direction);
    kxDuelTimer normal, combined;
    normal.Start(3, 0);
    combined.Start(3, 1);
    for (int i = 0; i < 4; ++i) t.Update();
    EXPECT_EQ(t.GetFrameCount(), 4);
    EXPECT_EQ(normal.GetElapsed(0), c.normal);
    EXPECT_EQ(combined.GetElapsed(1), c.combined);
    EXPECT_EQ(normal.IsExpired(), c.normal >= 3);
  }
}

TEST(DuelTimers, InATimeStopOnlyTheCombinedClockRuns) {
  DuelFrame f(60);
  kxDuelTimerManager& t = f.Duel().GetTimerManager();
  kxDuelTimeStopManager stopped;
  stopped.tintActive = 1;
  t.SetTimeStopManager(&stopped);
  kxDuelTimer normal, combined;
  normal.Start(2, 0);
  combined.Start(2, 1);
  for (int i = 0; i < 3; ++i) t.Update();
  EXPECT_EQ(normal.GetElapsed(0), 0);
  EXPECT_FALSE(normal.IsExpired());
  EXPECT_EQ(combined.GetElapsed(1), 3);
  EXPECT_TRUE(combined.IsExpired());
  normal.Reset();
  EXPECT_EQ(normal.GetElapsed(0), -1);
  EXPECT_FALSE(normal.IsRunning());
}

TEST(DuelTimers, WithoutADuelTheClocksAnswerMinusOne) {
  EXPECT_EQ(kxDuelTimerManager::GetNow(0), -1);
  EXPECT_EQ(kxDuelTimerManager::GetDuelFrameCount(), -1);
  kxDuelTimer timer;
  timer.Start(5, 0);
  EXPECT_FALSE(timer.IsRunning());
}

}  // namespace
