// The attack support operations: the great-heat-attack damage level and
// what it costs, and an attached animation that does not load.
#include <gtest/gtest.h>

#include "hitduel.h"

namespace {

using namespace testsupport;

TEST(AttackSupportTest, TheGhaLevelSpendsTheGaugeOnce) {
  struct Case {
    const char* what;
    float gauge;
    int32_t level;
    float left;
  } const cases[] = {
      {"a full stock", 150.0f, 2, 50.0f},
      {"exactly 100", 100.0f, 2, 0.0f},
      {"half a stock", 70.0f, 1, 20.0f},
      {"too little", 40.0f, 0, 40.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HitDuel duel;
    HitFighter& f = duel.D();
    HitDuel::SetConstants(f, {{"GHADamageLevel2", "1.25"}, {"GHADamageLevel3", "1.5"}});
    f.SetGauge(c.gauge);
    f.SpendGaugeForGhaLevel();
    EXPECT_EQ(f.GetGhaDamageLevel(), c.level);
    EXPECT_FLOAT_EQ(f.GetGauge(), c.left);
    // Until the level is reset, a further call changes nothing.
    f.SetGauge(200.0f);
    f.SpendGaugeForGhaLevel();
    EXPECT_EQ(f.GetGhaDamageLevel(), c.level);
    EXPECT_FLOAT_EQ(f.GetGauge(), 200.0f);
    f.ResetGhaDamageLevel();
    EXPECT_EQ(f.GetGhaDamageLevel(), -1);
    EXPECT_FLOAT_EQ(f.GetGhaDamageRate(), 1.0f);
  }
}

TEST(AttackSupportTest, SetGhaDamageLevelClampsAndTakesTheRateOfTheRequestedLevel) {
  struct Case {
    int32_t requested;
    int32_t level;
    float rate;
  } const cases[] = {{5, 2, 1.5f}, {2, 2, 1.5f}, {1, 1, 1.25f}, {0, 0, 1.0f}, {-3, 0, 1.0f}};
  HitDuel duel;
  HitFighter& f = duel.D();
  HitDuel::SetConstants(f, {{"GHADamageLevel2", "1.25"}, {"GHADamageLevel3", "1.5"}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.requested);
    EXPECT_EQ(f.SetGhaDamageLevel(c.requested), 1);
    EXPECT_EQ(f.GetGhaDamageLevel(), c.level);
    EXPECT_FLOAT_EQ(f.GetGhaDamageRate(), c.rate);
  }
}

TEST(AttackSupportTest, AFailedAttachedAnimationLeavesNone) {
  HitDuel duel;
  HitFighter& f = duel.D();
  EXPECT_FALSE(f.LoadAttachedAnm("data/spc/none.tgbin", "missing", 0, nullptr));
  EXPECT_EQ(f.GetAttachedAnm(), nullptr);
  // Without an object the other operations do nothing.
  f.PlayAttachedAnm();
  EXPECT_FALSE(f.IsAttachedAnmPlaying());
  EXPECT_FALSE(f.BindAttachedAnmMirror(nullptr));
}

}  // namespace
