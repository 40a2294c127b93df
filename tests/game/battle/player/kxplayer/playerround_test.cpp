// The fighter between fights: the round start's reset (control back only
// through the posted event, full life whatever the practice made of it),
// the knock-out kinds and the dead reaction a knock-out chooses.
#include <gtest/gtest.h>

#include "battle/player/kxplayer.h"
#include "duelharness.h"
#include "hitduel.h"

namespace {

using namespace testsupport;

constexpr int32_t kPracticeMode = 3;

class RoundReset : public testing::Test {
 protected:
  void SetUp() override { h_.Start(3, false); }
  DuelHarness h_;
};

TEST_F(RoundReset, ControlComesBackOnlyWhenThePostedEnableCtrlIsDispatched) {
  kxPlayer& p = h_.Fighter(0);
  h_.Step();
  p.LeaveReadyState();
  ASSERT_FALSE(p.IsCtrlEnabled());
  p.ResetMoveState();
  EXPECT_FALSE(p.IsCtrlEnabled());
  EXPECT_TRUE(p.IsInputEnabled());
  h_.Step();
  EXPECT_TRUE(p.IsCtrlEnabled());
  EXPECT_EQ(p.GetActionManager().GetCurrentId(), 1);
}

TEST_F(RoundReset, LifeAndGuardPowerAreTheCharactersMaximumEvenInPractice) {
  // A practice duel whose life setting had cut the fighter down.
  h_.Duel().GetDuelParam().SetMode(kPracticeMode);
  h_.Duel().GetDuelParam().practice.lifePercent[0] = 30;
  kxPlayer& p = h_.Fighter(0);
  const float maximum = p.GetMaxLife();
  ASSERT_GT(maximum, 0.0f);
  p.SetMaxLife(maximum * 0.3f);
  p.SetLife(maximum * 0.1f, 1);
  p.ConsumeGuardPowerRate(0.5f, false);
  ASSERT_LT(p.GetGuardPower(), p.GetGuardPowerMax());
  p.ResetMoveState();
  EXPECT_FLOAT_EQ(p.GetMaxLife(), maximum);
  EXPECT_FLOAT_EQ(p.GetLife(), maximum);
  EXPECT_FLOAT_EQ(p.GetGuardPower(), p.GetGuardPowerMax());
  EXPECT_GT(p.GetGuardPowerMax(), 0.0f);
}

TEST_F(RoundReset, KnockOutKindBitsWrapAtThirtyTwo) {
  kxPlayer& p = h_.Fighter(1);
  p.SetKoKindBit(33);
  EXPECT_TRUE(p.HasKoKind(1));
  EXPECT_FALSE(p.HasKoKind(0));
  EXPECT_FALSE(p.HasKoKind(2));
  p.ClearKoKindBits();
  EXPECT_FALSE(p.HasKoKind(1));
}

TEST(DeadReaction, AirborneChoosesBlownUnlessDown) {
  struct Case {
    const char* what;
    int32_t ground;
    int32_t downKind;
    int32_t action;
  } const cases[] = {
      {"standing", kxCharacterBase::kStanding, 0, 152},
      {"in the air", kxCharacterBase::kInAir, 0, 153},
      {"in the air, down", kxCharacterBase::kInAir, 1, 155},
      {"on the ground, down", kxCharacterBase::kStanding, 3, 155},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HitDuel duel;
    HitFighter& d = duel.D();
    d.SetGroundState(c.ground);
    d.SetDownKind(c.downKind);
    d.StartDeadDuelAction(-1);
    EXPECT_EQ(d.LastRequest(), c.action);
  }
}

TEST(DeadReaction, DeathClearsBothWords) {
  HitDuel duel;
  duel.D().SetDying(1, 1);
  duel.D().ClearDeath();
  EXPECT_FALSE(duel.D().IsDead());
  EXPECT_FALSE(duel.D().IsDying());
}

}  // namespace
