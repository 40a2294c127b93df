// Life recovery: the recoverable level after hits and credits, the delay
// before regeneration on the duel's clock, and the copyable state.
#include <gtest/gtest.h>

#include "battle/player/kxplayer.h"
#include "battle/player/kxplayerrecoverylife.h"
#include "duelframe.h"

namespace {

using testsupport::DuelFrame;

// Side 0's fighter of a 60-frames-per-second duel at 1000 of 1000 life,
// with its recovery object reset (level 1000).
class RecoveryLife : public ::testing::Test {
 protected:
  void SetUp() override { r.Reset(); }
  kxPlayer& Fighter() { return f.Fighter(0); }
  // A hit of `damage`: the life is lowered first, then the object is told.
  void Hit(float damage, float rate, float recoverable) {
    Fighter().SubLife(damage);
    r.OnDamage(damage, rate, recoverable);
  }

  DuelFrame f;
  kxPlayerRecoveryLife r{&f.Fighter(0)};
};

TEST_F(RecoveryLife, TheLevelAfterHitsAndCredits) {
  struct Case {
    const char* what;
    float rate, recoverable, level;
  };
  const Case cases[] = {
      {"the whole hit is permanent", 0.0f, -1.0f, 900.0f},
      {"30 of it recoverable", 0.0f, 30.0f, 930.0f},
      {"half of it recoverable by rate", 0.5f, -1.0f, 950.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fighter().SetLife(1000.0f, 0);
    r.Reset();
    Hit(100.0f, c.rate, c.recoverable);
    EXPECT_EQ(r.GetRecoverableLife(), c.level);
    EXPECT_EQ(r.GetWaitStartFrame(), r.GetNow());
  }
  // A credit is capped at the maximum, not at the level plus the amount.
  r.AddRecoverable(200.0f, 1);
  EXPECT_EQ(r.GetRecoverableLife(), 1000.0f);
  // A credit never puts the level below the life.
  Fighter().SetLife(990.0f, 0);
  r.AddRecoverable(-500.0f, 0);
  EXPECT_EQ(r.GetRecoverableLife(), 990.0f);
}

TEST_F(RecoveryLife, RegeneratesAfterTheDelayUpToExactlyTheLevel) {
  r.SetDelayTime(60);  // two seconds: 120 engine frames at 60
  r.SetRecoverValue(8.0f);
  Hit(100.0f, 0.0f, 30.0f);  // level 930
  const int32_t start = r.GetNow();
  int32_t firstRise = -1;
  for (int32_t i = 0; i < 200 && firstRise < 0; ++i) {
    f.Step();
    r.Update();
    if (Fighter().GetLife() > 900.0f) firstRise = r.GetNow() - start;
  }
  EXPECT_EQ(firstRise, 121);
  for (int32_t i = 0; i < 10; ++i) {
    f.Step();
    r.Update();
  }
  EXPECT_EQ(Fighter().GetLife(), 930.0f) << "the last step is cut to the level";
  EXPECT_EQ(r.GetWaitStartFrame(), kxPlayerRecoveryLife::kIdle);
}

TEST_F(RecoveryLife, AHitDuringRegenerationRestartsTheDelay) {
  r.SetDelayTime(30);  // 60 engine frames
  r.SetRecoverValue(1.0f);
  Hit(100.0f, 0.5f, -1.0f);  // level 950
  for (int32_t i = 0; i < 65; ++i) {
    f.Step();
    r.Update();
  }
  const float regenerating = Fighter().GetLife();
  ASSERT_GT(regenerating, 900.0f);
  Hit(10.0f, 1.0f, -1.0f);  // all of it recoverable: the level stays 950
  for (int32_t i = 0; i < 60; ++i) {
    f.Step();
    r.Update();
  }
  EXPECT_EQ(Fighter().GetLife(), regenerating - 10.0f) << "waits a full delay again";
  f.Step();
  r.Update();
  EXPECT_EQ(Fighter().GetLife(), regenerating - 9.0f);
}

TEST_F(RecoveryLife, HealingRaisesTheLevelAndAKnockOutStopsRegeneration) {
  Hit(100.0f, 0.0f, -1.0f);
  Fighter().SetLife(980.0f, 0);
  EXPECT_EQ(r.GetRecoverableLife(), 900.0f);
  f.Step();
  r.Update();
  EXPECT_EQ(r.GetRecoverableLife(), 980.0f);

  r.SetRecoverValue(5.0f);
  Hit(100.0f, 1.0f, -1.0f);
  Fighter().koFlag = 1;
  for (int32_t i = 0; i < 5; ++i) {
    f.Step();
    r.Update();
  }
  EXPECT_EQ(Fighter().GetLife(), 880.0f);
  EXPECT_EQ(r.GetLastUpdateFrame(), r.GetNow());
  Fighter().koFlag = 0;
}

TEST_F(RecoveryLife, ACopyKeepsItsOwnState) {
  Hit(100.0f, 0.0f, -1.0f);
  kxPlayerRecoveryLife copy(r);
  EXPECT_EQ(copy.GetRecoverableLife(), 900.0f);
  copy.AddRecoverable(50.0f, 0);
  EXPECT_EQ(copy.GetRecoverableLife(), 950.0f);
  EXPECT_EQ(r.GetRecoverableLife(), 900.0f);
  r = copy;
  EXPECT_EQ(r.GetRecoverableLife(), 950.0f);
  copy.SyncToLife();
  EXPECT_EQ(r.GetRecoverableLife(), 950.0f);
}

TEST(RecoveryLifeWithoutDuel, NothingRegenerates) {
  kxPlayer fighter;
  kxPlayerRecoveryLife r(&fighter);
  r.SetRecoverValue(10.0f);
  r.OnDamage(100.0f, 0.0f, -1.0f);
  EXPECT_EQ(r.GetNow(), -1);
  for (int32_t i = 0; i < 10; ++i) r.Update();
  // The clock stands at -1: the delay never passes, so regeneration never
  // finishes (it would set the idle mark).
  EXPECT_EQ(r.GetWaitStartFrame(), -1);
  EXPECT_EQ(fighter.GetLife(), 0.0f);
}

}  // namespace
