// Guard power: recovery after the delay with its boost while low, what a
// consumption reports and changes, and the practice cap and guard modes.
#include <gtest/gtest.h>

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/player/kxguardpower.h"
#include "cmn/kxgame.h"

namespace {

kxGuardPower MakeGuard(float value) {
  kxGuardPower g;
  g.max = 100.0f;
  g.value = value;
  g.side = 0;
  g.Setup(0.5f, 0.5f, 1.0f, 30.0f);
  return g;
}

// A duel manager installed in the game for the practice settings.
class GuardPowerPractice : public ::testing::Test {
 protected:
  void SetUp() override { kxGame::Get().owned.duelManager = &duel; }
  void TearDown() override { kxGame::Get().owned.duelManager = nullptr; }
  kxDuelManager duel;
};

TEST(GuardPower, RecoveryIsBoostedBelowTheStartFraction) {
  struct Case {
    const char* what;
    float value, factor;
  };
  const Case cases[] = {
      {"empty: twice the amount", 0.0f, 2.0f},
      {"just below half", 49.9f, 1.501f},
      {"from half on: the amount", 50.0f, 1.0f},
      {"near full", 90.0f, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kxGuardPower g = MakeGuard(c.value);
    g.Recover(1.0f);
    EXPECT_NEAR(g.value - c.value, c.factor, 1e-4f);
  }
  // Never above the maximum.
  kxGuardPower full = MakeGuard(99.5f);
  full.Recover(5.0f);
  EXPECT_EQ(full.value, 100.0f);
}

TEST(GuardPower, ConsumptionReportsTheBreakAndRestartsTheDelay) {
  struct Case {
    const char* what;
    float value, amount;
    bool testOnly;
    float after;
    int32_t delay;
    bool broken;
  };
  const Case cases[] = {
      {"a real consumption", 60.0f, 20.0f, false, 40.0f, 30, false},
      {"beyond the value: 0 and the break", 30.0f, 50.0f, false, 0.0f, 30, true},
      {"test only changes nothing but reports the break", 30.0f, 50.0f, true, 30.0f, 0, true},
      {"test only without a break", 30.0f, 10.0f, true, 30.0f, 0, false},
      {"a negative amount stays within the maximum", 90.0f, -50.0f, false, 100.0f, 30, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kxGuardPower g = MakeGuard(c.value);
    EXPECT_EQ(g.Consume(c.amount, c.testOnly), c.broken);
    EXPECT_EQ(g.value, c.after);
    EXPECT_EQ(g.delay, c.delay);
  }
  // The delay holds the recovery for its frames; a longer one is kept.
  kxGuardPower g = MakeGuard(60.0f);
  g.Consume(10.0f, false);
  for (int32_t i = 0; i < 29; ++i) g.Recover(1.0f);
  EXPECT_EQ(g.value, 50.0f) << "still waiting";
  g.Recover(1.0f);
  EXPECT_EQ(g.value, 51.0f);
  g.delay = 50;
  g.Consume(1.0f, false);
  EXPECT_EQ(g.delay, 50);
}

TEST_F(GuardPowerPractice, PracticeCapsTheValueAndItsModesHoldOrFreeIt) {
  kxDuelParam& param = duel.GetDuelParam();
  param.practice.guardPercent[0] = 50;
  // Outside practice the percentage means nothing.
  kxGuardPower g = MakeGuard(60.0f);
  g.Recover(20.0f);
  EXPECT_EQ(g.value, 80.0f);

  param.SetMode(3);
  g = MakeGuard(45.0f);
  for (int32_t i = 0; i < 5; ++i) {
    g.Recover(20.0f);
    EXPECT_LE(g.value, 50.0f);
  }
  EXPECT_EQ(g.value, 50.0f);
  g.Refill();
  EXPECT_EQ(g.value, 50.0f);

  // Mode 1 holds the cap even while the delay runs.
  param.practice.guardMode = 1;
  g.Consume(40.0f, false);
  EXPECT_EQ(g.value, 10.0f);
  g.Recover(0.0f);
  EXPECT_EQ(g.value, 50.0f);
  // Mode 2 also makes guarding free.
  param.practice.guardMode = 2;
  EXPECT_FALSE(g.Consume(80.0f, false));
  EXPECT_EQ(g.value, 50.0f);
  EXPECT_TRUE(g.IsConsumptionFree());
}

}  // namespace
