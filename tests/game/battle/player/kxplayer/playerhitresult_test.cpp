// The defender's side of a resolved hit: damage and gauge without a
// reaction, invincibility, the knock-out check, the reaction table and its
// later rules, the armour tests, the grab decision and the throw escape,
// and which hits may knock out.
#include <gtest/gtest.h>

#include <vector>

#include "battle/kxbattledirectionmanager.h"
#include "battle/player/damage/kxplayerdamage.h"
#include "hitduel.h"

namespace {

using namespace testsupport;

class HitResultTest : public ::testing::Test {
 protected:
  HitDuel duel_;
  HitFighter& A() { return duel_.A(); }
  HitFighter& D() { return duel_.D(); }
};

TEST_F(HitResultTest, KindZeroDealsDamageAndGaugeWithoutReactionOrShake) {
  const float gauge = D().GetGauge();
  duel_.Frame({duel_.Hit(HitDuel::KindRow(0), 50.0f)});
  EXPECT_FLOAT_EQ(D().GetLife(), HitDuel::kLife - 50.0f);
  EXPECT_GT(D().GetGauge(), gauge);
  EXPECT_EQ(D().LastRequest(), 0);
  EXPECT_EQ(D().GetShake().remainingFrames, 0);
  // A reacting kind shakes and switches.
  duel_.Frame({duel_.Hit(HitDuel::KindRow(1), 10.0f)});
  EXPECT_EQ(D().LastRequest(), 16);
  EXPECT_GT(D().GetShake().remainingFrames, 0);
}

TEST_F(HitResultTest, InvincibilityStartsNextFrameAndNeverShortens) {
  // The rows add 4 frames to the record's own.
  kxDamageInfo hit = duel_.Hit(HitDuel::KindRow(1), 1.0f);
  hit.invincibleFrames = 2;
  duel_.Frame({hit});
  EXPECT_EQ(D().GetInvincibleFrames(), -6);  // waiting for the next frame
  EXPECT_FALSE(D().IsInvincible());
  D().RaiseInvincibleFrames(20, true);
  hit.attackerActionStartFrame += 1000;
  D().ApplyAttackResult(hit);
  EXPECT_EQ(D().GetInvincibleFrames(), 20);
}

TEST_F(HitResultTest, KnockOutCheckMakesInvincibleAtOnceOnBothPaths) {
  struct Case {
    const char* what;
    int32_t dead, dying;
    bool knockedOut;
    int32_t frames;
  } const cases[] = {
      {"alive", 0, 0, false, 0},
      {"dead, still going down", 1, 1, true, 1},
      {"dead", 1, 0, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HitDuel duel;
    duel.D().SetDying(c.dead, c.dying);
    EXPECT_EQ(duel.D().CheckKnockOut(), c.knockedOut);
    EXPECT_EQ(duel.D().GetInvincibleFrames(), c.frames);
    if (c.knockedOut && c.dying == 0) {
      EXPECT_FALSE(duel.D().IsInputEnabled());
      EXPECT_FALSE(duel.A().IsInputEnabled());
    }
  }
}

TEST_F(HitResultTest, ReactionTableByKind) {
  struct Case {
    int32_t kind;
    int32_t ground;  // kInAir, kLanded, kStanding
    int32_t current;
    int32_t action;
  };
  using B = kxCharacterBase;
  const Case cases[] = {
      {0, B::kStanding, 1, 0},   {1, B::kStanding, 1, 16},  {1, B::kInAir, 1, 17},     {1, B::kLanded, 17, 17},
      {2, B::kStanding, 1, 22},  {2, B::kStanding, 28, 29}, {2, B::kInAir, 1, 29},     {3, B::kStanding, 1, 23},
      {3, B::kInAir, 1, 29},     {4, B::kStanding, 1, 27},  {5, B::kStanding, 1, 29},  {6, B::kStanding, 1, 28},
      {7, B::kStanding, 1, 18},  {8, B::kStanding, 1, 34},  {8, B::kInAir, 1, 17},     {9, B::kStanding, 1, 35},
      {10, B::kStanding, 1, 36}, {11, B::kStanding, 1, 37}, {12, B::kStanding, 1, 47}, {13, B::kStanding, 1, 16},
      {14, B::kStanding, 1, 25}, {15, B::kStanding, 1, 32}, {16, B::kStanding, 1, 26}, {17, B::kStanding, 1, 38},
      {18, B::kStanding, 1, 33}, {19, B::kStanding, 1, 38}, {20, B::kStanding, 1, 30}, {21, B::kStanding, 1, 48},
      {22, B::kStanding, 1, 40}, {23, B::kInAir, 1, 17},    {24, B::kStanding, 1, 1},  {24, B::kInAir, 1, 11},
      {25, B::kStanding, 1, 41}, {26, B::kStanding, 1, 42}, {27, B::kInAir, 1, 16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " ground " << c.ground << " current " << c.current);
    D().Become(c.current);
    D().SetGroundState(c.ground);
    EXPECT_EQ(D().GetDamageReactionAction(c.kind, kxFlagSet128{}, 0), c.action);
  }
}

TEST_F(HitResultTest, LaterRulesOfTheReactionTable) {
  struct Case {
    const char* what;
    int32_t kind;
    int32_t condition;  // a status condition held, 0 none
    int32_t alreadyDown;
    int32_t bit;  // an attribute bit, -1 none
    bool markRound;
    int32_t action;
  } const cases[] = {
      {"a snail keeps a throw reaction", 7, 52, 0, -1, false, 18},
      {"a snail flies from a stagger", 1, 52, 0, -1, false, 17},
      {"condition 32 makes kind 9 the combo reaction", 9, 32, 0, -1, false, 31},
      {"already down goes to the down reaction", 1, 0, 1, -1, false, 21},
      {"already down, but bit 47 stands it up", 1, 0, 1, 47, false, 16},
      {"already down keeps the lock", 17, 0, 1, -1, false, 38},
      {"bit 29 without a marked round", 1, 0, 0, 29, false, 16},
      {"bit 29 in a marked round", 1, 0, 0, 29, true, 27},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HitDuel duel;
    if (c.condition != 0) duel.D().conditions[c.condition] = 1;
    duel.Duel().GetJudge().MarkRound(-1, c.markRound ? 1 : 0);
    kxFlagSet128 bits;
    if (c.bit >= 0) bits.Set(c.bit);
    EXPECT_EQ(duel.D().GetDamageReactionAction(c.kind, bits, c.alreadyDown), c.action);
  }
}

TEST_F(HitResultTest, MoreThanOneHitInTheFrameMakesKind9TheComboReaction) {
  duel_.Frame({duel_.Hit(HitDuel::KindRow(9), 1.0f), duel_.Hit(HitDuel::KindRow(9), 1.0f)});
  EXPECT_EQ(D().LastRequest(), 31);
}

TEST_F(HitResultTest, ASupportCharacterGoesTo29AndTakesNoDamageHere) {
  D().isSupport = 1;
  EXPECT_EQ(D().GetDamageReactionAction(1, kxFlagSet128{}, 0), 29);
  EXPECT_EQ(D().GetDamageReactionAction(0, kxFlagSet128{}, 0), 0);
  kxDamageInfo hit = duel_.Hit(HitDuel::KindRow(1), 80.0f);
  D().ApplySupportHitResult(hit);
  EXPECT_EQ(D().LastRequest(), 29);
  EXPECT_FLOAT_EQ(D().GetLife(), HitDuel::kLife);
}

TEST_F(HitResultTest, SuperArmourRefusals) {
  struct Case {
    const char* what;
    int32_t kind;
    int32_t bit;        // -1 none
    int32_t condition;  // a requested status condition, 0 none
    bool takes;
  } const cases[] = {
      {"a plain stagger", 1, -1, 0, true}, {"a grab kind", 7, -1, 0, false},      {"grab kind 17", 17, -1, 0, false},
      {"bit 17", 1, 17, 0, false},         {"bit 29", 1, 29, 0, false},           {"bit 34", 1, 34, 0, false},
      {"bit 48", 1, 48, 0, false},         {"bit 65", 1, 65, 0, false},           {"bit 68", 1, 68, 0, false},
      {"condition 5", 1, -1, 5, false},    {"another condition", 1, -1, 6, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    D().SetSuperArmor(1);
    kxDamageInfo hit = duel_.Hit(HitDuel::KindRow(c.kind), 10.0f, {});
    if (c.bit >= 0) hit.attributes.Set(c.bit);
    hit.spec.healthRequests[2].conditionId = c.condition;
    EXPECT_EQ(D().CanSuperArmorTakeHit(hit.attributes, GetDamageParam(hit.damageId), hit.spec), c.takes);
    EXPECT_EQ(D().TestArmourB(hit), c.takes);
    // The armour swallows the reaction, not the damage.
    D().requested.clear();
    const float life = D().GetLife();
    hit.hitResult = 1;
    D().ApplyAttackResult(hit);
    EXPECT_LT(D().GetLife(), life);
    if (c.takes) {
      EXPECT_EQ(D().LastRequest(), 0);
    }
    D().SetLife(HitDuel::kLife, 1);
  }
}

TEST_F(HitResultTest, AGrabWithoutTheGrabWordFallsBackToAStagger) {
  struct Case {
    const char* what;
    int32_t ground;
    int32_t down;
    int32_t action;
  } const cases[] = {
      {"on the ground", kxCharacterBase::kStanding, 0, 16},
      {"in the air", kxCharacterBase::kInAir, 0, 17},
      {"already down", kxCharacterBase::kStanding, 1, 21},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HitDuel duel;
    duel.D().SetGroundState(c.ground);
    kxDamageInfo hit = duel.Hit(HitDuel::KindRow(7), 10.0f);
    hit.throwable = 0;
    hit.downHit = c.down;
    duel.D().ApplyHitReaction(hit);
    EXPECT_EQ(duel.D().LastRequest(), c.action);
    EXPECT_EQ(duel.D().holder, nullptr);
  }
  // With the grab word the grab takes: the attacker holds the defender.
  HitDuel duel;
  kxDamageInfo hit = duel.Hit(HitDuel::KindRow(7), 10.0f);
  duel.D().ApplyHitReaction(hit);
  EXPECT_EQ(duel.D().LastRequest(), 18);
  EXPECT_EQ(duel.D().holder, &duel.A());
}

TEST_F(HitResultTest, ThrowEscapeOnlyOnTheLandingFrame) {
  struct Case {
    const char* what;
    int32_t ground;
    int32_t landingRecovery;
    bool cancel128;
    int32_t current;
    int32_t framesInAction;
    bool escape;
  } const cases[] = {
      {"landing frame", kxCharacterBase::kLanded, -1, false, 1, 0, true},
      {"standing since earlier", kxCharacterBase::kStanding, -1, false, 1, 0, false},
      {"landing with recovery pending", kxCharacterBase::kLanded, 3, false, 1, 0, false},
      {"in the air", kxCharacterBase::kInAir, -1, false, 1, 0, false},
      {"provoke, 50 frames", kxCharacterBase::kStanding, -1, true, 144, 50, false},
      {"provoke, 51 frames", kxCharacterBase::kStanding, -1, true, 144, 51, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HitDuel duel;
    HitFighter& d = duel.D();
    // The stand-in has no taunt animations (a real taunt would go back to
    // neutral at once): the taunt is made current without starting it.
    if (c.current == 144)
      d.GetActionManager().MakeRequestCurrent({144, 0, -1});
    else
      d.Become(c.current);
    // Frames in the action, then the cancel mask the test wants.
    for (int32_t i = 0; i < c.framesInAction; ++i) d.GetActionManager().Update();
    ASSERT_EQ(d.GetActionManager().GetCurrentId(), c.current);
    kxCancelMaskEvent mask;
    mask.op = kxCancelMaskEvent::kSet;
    mask.bits = c.cancel128 ? 128u : 0u;
    d.GetActionManager().AddInputCommand(&mask);
    d.SetGroundState(c.ground);
    d.SetLandingStiffness(-1, c.landingRecovery);
    kxDamageInfo hit = duel.Hit(HitDuel::KindRow(7), 10.0f);
    d.ApplyHitReaction(hit);
    EXPECT_EQ(d.IsThrowEscapeAllowed(), c.escape);
  }
}

TEST_F(HitResultTest, WhichHitsMayKnockOut) {
  struct Case {
    const char* what;
    int32_t direction;  // a running battle direction's kind, -1 none
    int32_t bit;
    bool knockedOut;
  } const cases[] = {
      {"no direction", -1, -1, true},
      {"in a direction", 3, -1, false},
      {"in a direction, bit 13", 3, 13, true},
      {"in a direction of kind 12", 12, -1, true},
      {"bit 14", -1, 14, false},
      {"bit 14 in a direction with bit 13", 3, 14, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HitDuel duel;
    kxBattleDirectionManager::Create();
    if (c.direction >= 0) kxBattleDirectionManager::BeginDirection(0, c.direction);
    kxDamageInfo hit = duel.Hit(HitDuel::KindRow(1), 5000.0f);
    if (c.bit >= 0) hit.attributes.Set(c.bit);
    if (c.bit == 14 && c.direction >= 0) hit.attributes.Set(13);
    duel.D().ApplyDamageValueOfHit(hit);
    EXPECT_EQ(duel.D().IsDead(), c.knockedOut);
    EXPECT_FLOAT_EQ(duel.D().GetLife(), c.knockedOut ? 0.0f : 1.0f);
    kxBattleDirectionManager::Destroy();
  }
}

}  // namespace
