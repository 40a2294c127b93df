#include <gtest/gtest.h>

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/player/damage/kxclampedgauge.h"
#include "cmn/kxgame.h"

namespace {

TEST(ClampedGauge, WritesClampToTheRange) {
  kxClampedGauge g;
  struct Case {
    const char* name;
    float start, delta, expected;
  } cases[] = {{"above max", 0.0f, 150.0f, 100.0f}, {"below min", 0.0f, -20.0f, 0.0f}, {"inside", 10.0f, 5.5f, 15.5f}};
  for (const Case& c : cases) {
    g.SetClamped(c.start);
    EXPECT_EQ(g.AddClamped(c.delta), c.expected) << c.name;
    EXPECT_EQ(g.GetValue(), c.expected) << c.name;
  }
  EXPECT_EQ(g.SetClamped(-1.0f), 0.0f);

  kxClampedGauge r(0.0f, 0.0f, 300.0f);
  EXPECT_EQ(r.SetRatio(0.5f), 150.0f);
  EXPECT_EQ(r.GetRatio(), 0.5f);
  r.AddRatio(1.0f);
  EXPECT_EQ(r.GetValue(), 300.0f);
  EXPECT_EQ(r.SetRatio(-2.0f), 0.0f);
  // The bounds move without re-clamping the value.
  r.SetClamped(250.0f);
  r.SetMax(200.0f);
  EXPECT_EQ(r.GetValue(), 250.0f);
  EXPECT_EQ(r.AddClamped(0.0f), 200.0f);
}

TEST(ClampedGauge, StepRampTicksItsCountThenStops) {
  kxClampedGauge g;
  g.SetStep(10.0f, 3);
  float seen[5];
  for (float& v : seen) {
    g.Tick();
    v = g.GetValue();
  }
  const float expected[5] = {10.0f, 20.0f, 30.0f, 30.0f, 30.0f};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(seen[i], expected[i]) << i;

  kxClampedGauge disabled;
  disabled.SetEnabled(false);
  disabled.SetStep(10.0f, 3);
  disabled.Tick();
  EXPECT_EQ(disabled.GetValue(), 0.0f);
  kxClampedGauge nearTop(95.0f, 0.0f, 100.0f);
  nearTop.SetStep(10.0f, 2);
  nearTop.Tick();
  EXPECT_EQ(nearTop.GetValue(), 100.0f);
}

TEST(StockGauge, CountsWholeUnits) {
  kxStockGauge g;
  g.SetMax(300.0f);
  g.SetUnit(100.0f);
  struct Case {
    float value;
    int32_t stocks;
  } cases[] = {{250.0f, 2}, {99.9f, 0}, {300.0f, 3}, {1000.0f, 3}};
  for (const Case& c : cases) {
    g.SetClamped(c.value);
    EXPECT_EQ(g.GetStockCount(), c.stocks) << c.value;
  }
  EXPECT_EQ(g.GetMaxStockCount(), 3);
}

class TimedGauge : public ::testing::Test {
 protected:
  void TearDown() override {
    kxGame::Get().owned.duelManager = nullptr;
    kxDuelSpeedRate = 1.0f;
  }
  kxDuelManager duel;
};

TEST_F(TimedGauge, TargetFallsByRateTimesGameSpeed) {
  struct Case {
    const char* name;
    float gameSpeed;
    bool withDuel;
  } cases[] = {{"normal speed", 1.0f, true}, {"slow motion", 0.5f, true}, {"outside a duel", 1.0f, false}};
  for (const Case& c : cases) {
    kxDuelSpeedRate = c.gameSpeed;
    kxGame::Get().owned.duelManager = c.withDuel ? &duel : nullptr;
    kxTimedGauge g;
    g.SetMax(300.0f);
    g.SetClamped(200.0f);
    int owner = 0;
    g.SetTimedMode(1, 2.0f, &owner);
    EXPECT_EQ(g.GetMode(), 1);
    EXPECT_EQ(g.GetOwner(), &owner);
    EXPECT_FLOAT_EQ(g.GetTarget(), 100.0f) << c.name;
    g.TimedTick();
    EXPECT_FLOAT_EQ(g.GetTarget(), 100.0f - 2.0f * c.gameSpeed) << c.name;
    EXPECT_EQ(g.GetValue(), 200.0f) << c.name;  // mode 1 leaves the value alone
    for (int i = 0; i < 200; ++i) g.TimedTick();
    EXPECT_EQ(g.GetTarget(), 0.0f) << c.name;
  }
}

TEST_F(TimedGauge, ModeTwoValueFollowsTheTarget) {
  kxGame::Get().owned.duelManager = &duel;
  kxTimedGauge g;
  g.SetMax(300.0f);
  g.SetClamped(60.0f);
  g.SetTimedMode(2, 5.0f, nullptr);
  EXPECT_EQ(g.GetTarget(), 60.0f);
  g.TimedTick();
  EXPECT_EQ(g.GetTarget(), 55.0f);
  EXPECT_EQ(g.GetValue(), 55.0f);
  for (int i = 0; i < 20; ++i) g.TimedTick();
  EXPECT_EQ(g.GetValue(), 0.0f);

  // Any other mode stops the timed ticks.
  g.SetClamped(40.0f);
  g.SetTimedMode(3, 5.0f, nullptr);
  g.TimedTick();
  EXPECT_EQ(g.GetTarget(), 0.0f);
  g.SetTimedMode(0, 5.0f, nullptr);
  g.SetTarget(500.0f);
  EXPECT_EQ(g.GetTarget(), 300.0f);
  g.TimedTick();
  EXPECT_EQ(g.GetTarget(), 300.0f);
  EXPECT_EQ(g.GetValue(), 40.0f);
}

}  // namespace
