// The attacker's side of a resolved hit: which hits give no gauge, the
// gauge and white-life absorbs and their limits, skill hits on the own
// side, the refused counter lock, the play records, the rush clash and the
// damage scaling.
#include <gtest/gtest.h>

#include <vector>

#include "battle/kxrushspeedcompare.h"
#include "battle/player/damage/kxplayerattackorder.h"
#include "battle/player/damage/kxplayerdamage.h"
#include "battle/player/kxhitshapegroup.h"
#include "battle/player/kxplayerrecoverylife.h"
#include "cmn/kxgame.h"
#include "math/kxcollisioncontact.h"
#include "hitduel.h"

namespace {

using namespace testsupport;

class AttackResultTest : public ::testing::Test {
 protected:
  HitDuel duel_;
  HitFighter& A() { return duel_.A(); }
  HitFighter& D() { return duel_.D(); }
};

TEST_F(AttackResultTest, HitsThatGiveTheAttackerNoGauge) {
  struct Case {
    const char* what;
    int32_t bit;  // -1 none
    int32_t hitMode;
    bool skill;
    bool gains;
  } const cases[] = {
      {"a plain hit", -1, 0, false, true},
      {"bit 16", 16, 0, false, false},
      {"bit 17", 17, 0, false, false},
      {"bit 23", 23, 0, false, false},
      {"bit 80", 80, 0, false, false},
      {"hit mode 1", -1, 1, false, false},
      {"hit mode 2", -1, 2, false, false},
      {"a skill hit ignores bit 80", 80, 0, true, true},
      {"a skill hit with bit 16", 16, 0, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HitDuel duel;
    kxDamageInfo hit = duel.Hit(HitDuel::KindRow(1), 40.0f);
    if (c.bit >= 0) hit.attributes.Set(c.bit);
    hit.hitResultAux = c.hitMode;
    const float before = duel.A().GetGauge();
    if (c.skill) {
      hit.sourceKind = 4;
      duel.A().OnSkillHit(hit, &duel.D());
    } else {
      duel.A().OnAttackHit(hit, &duel.D());
    }
    EXPECT_EQ(duel.A().GetGauge() > before, c.gains);
  }
}

TEST_F(AttackResultTest, GaugeAbsorbNeverTakesMoreThanTheOpponentHolds) {
  struct Case {
    const char* what;
    float opponentGauge;
    float absorb;
    float gained;
  } const cases[] = {
      {"less than held", 100.0f, 30.0f, 30.0f},
      {"more than held", 20.0f, 30.0f, 20.0f},
      {"an empty opponent", 0.0f, 30.0f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HitDuel duel;
    duel.D().SetGauge(c.opponentGauge);
    kxDamageInfo hit = duel.Hit(HitDuel::KindRow(1), 40.0f, {42});
    hit.gaugeAmount = c.absorb;
    const float before = duel.A().GetGauge();
    duel.A().OnAttackHit(hit, &duel.D());
    EXPECT_FLOAT_EQ(duel.A().GetGauge() - before, c.gained);
  }
}

TEST_F(AttackResultTest, WhiteLifeAbsorbLeavesOneLifeUnderNotDie) {
  struct Case {
    const char* what;
    float opponentLife;
    bool notDie;
    float absorbed;
  } const cases[] = {
      {"more life than damage", 500.0f, false, 60.0f},
      {"less life than damage", 40.0f, false, 40.0f},
      {"NotDie keeps 1", 40.0f, true, 39.0f},
      {"an opponent at 0", 0.0f, false, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HitDuel duel;
    duel.D().SetLife(c.opponentLife, 1);
    duel.A().SetLife(500.0f, 1);
    kxDamageInfo hit = duel.Hit(HitDuel::KindRow(1), 60.0f, {77});
    if (c.notDie) hit.attributes.Set(14);
    duel.A().OnAttackHit(hit, &duel.D());
    EXPECT_FLOAT_EQ(duel.A().GetRecoveryLife()->GetRecoverableLife() - 500.0f, c.absorbed);
  }
}

TEST_F(AttackResultTest, ASkillHitOnTheOwnSideGivesNothing) {
  kxDamageInfo hit = duel_.Hit(HitDuel::KindRow(1), 40.0f, {16});
  hit.sourceKind = 4;
  hit.counterHit = 1;
  const float before = A().GetGauge();
  // Side 0's skill hits its own fighter.
  A().OnSkillHit(hit, &A());
  EXPECT_FLOAT_EQ(A().GetGauge(), before);
  EXPECT_TRUE(duel_.Save().Records().empty());
  // The same hit on the opponent counts its record.
  A().OnSkillHit(hit, &D());
  EXPECT_EQ(duel_.Save().Records()[22], 1);
}

TEST_F(AttackResultTest, PlayRecordsCountOnlyForALocalHumanSide) {
  struct Case {
    const char* what;
    bool attackerCpu;
    bool easyBeat;
    int32_t bit;
    std::vector<int32_t> records;
  } const cases[] = {
      {"a heart-heat attack", false, false, 16, {22}},
      {"during easy beat", false, true, 16, {22, 24}},
      {"a great heat attack", false, false, 17, {23}},
      {"a computer side", true, false, 16, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HitDuel duel;
    if (c.attackerCpu) duel.Duel().GetDuelParam().GetPlayerParam(0)->SetCpu(HitDuel::kCharaId, 1, 0, 0);
    duel.A().SetEasyBeat(c.easyBeat ? 1 : 0);
    duel.A().OnAttackHit(duel.Hit(HitDuel::KindRow(1), 10.0f, {c.bit}), &duel.D());
    std::vector<int32_t> counted;
    for (const auto& [index, count] : duel.Save().Records())
      if (count > 0) counted.push_back(index);
    EXPECT_EQ(counted, c.records);
  }
}

TEST_F(AttackResultTest, ARefusedCounterLockStaggersTheAttacker) {
  struct Case {
    const char* what;
    bool accepts;
    int32_t ground;
    int32_t action;
  } const cases[] = {
      {"refused, on the ground", false, kxCharacterBase::kStanding, 16},
      {"refused, in the air", false, kxCharacterBase::kInAir, 17},
      {"accepted", true, kxCharacterBase::kStanding, 38},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HitDuel duel;
    kxDamageSpec counter;
    counter.attributes.Set(57);
    counter.hitStopFrames = 6;
    duel.D().Group(1).spec = counter;
    if (c.accepts) duel.D().acceptedBits.insert(57);
    duel.A().SetGroundState(c.ground);
    duel.A().OnAttackCountered(duel.Hit(HitDuel::KindRow(1), 10.0f), &duel.D());
    EXPECT_EQ(duel.A().LastRequest(), c.action);
    EXPECT_EQ(duel.A().holder, c.accepts ? &duel.D() : nullptr);
    EXPECT_EQ(duel.A().freezesB, std::vector<int32_t>{6});
    EXPECT_EQ(duel.Sound().positional, std::vector<int32_t>{24});
  }
}

TEST_F(AttackResultTest, ARushClashStartsTheRushContestOnlyWhenItMayBegin) {
  constexpr int32_t kClashSound = 4292;
  struct Case {
    const char* what;
    bool withContest;
    bool judgeActive;
    bool starts;
  } const cases[] = {
      {"an undecided judged round", true, true, true},
      {"the judge is not active", true, false, false},
      {"no contest in the game", false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HitDuel duel;
    duel.Duel().SetupJudge();
    duel.Duel().GetJudge().BeginRound();
    if (c.judgeActive) duel.Duel().GetJudge().SetActive();
    kxRushSpeedCompare rush;
    rush.Init();
    kxRushSpeedCompare*& slot = kxGame::Get().owned.rushSpeedCompare;
    kxRushSpeedCompare* const previous = slot;
    slot = c.withContest ? &rush : nullptr;
    // The clash word the attack order leaves for the frame's end.
    kxPlayerAttackOrder& order = *duel.A().GetAttackOrder();
    order.SetPendingClash(kxPlayerAttackOrder::kRushClash);
    order.ApplyPendingClash();
    slot = previous;
    EXPECT_EQ(order.GetPendingClash(), 0);
    EXPECT_EQ(rush.IsRunning(), c.starts);
    EXPECT_EQ(duel.A().inRush, c.starts ? 1 : 0);
    EXPECT_EQ(duel.D().inRush, c.starts ? 1 : 0);
    EXPECT_EQ(duel.Sound().plain, c.starts ? std::vector<int32_t>{kClashSound} : std::vector<int32_t>{});
  }
}

TEST_F(AttackResultTest, ScalingsLeaveNonPositiveValuesAlone) {
  A().Tuning().crisisAttackDmgRateInZepZep = 2.0f;
  A().Tuning().crisisHHGaugeRateInZepZep = 3.0f;
  A().Tuning().hhGaugeRateAttackerEasyBeat = 0.5f;
  A().SetCrisis(1, 1);
  A().SetEasyBeat(1);
  float v = 10.0f;
  A().ScaleAttackDamage(&v, 25.0f);
  EXPECT_FLOAT_EQ(v, 25.0f);  // 20, raised to the floor
  v = -4.0f;
  A().ScaleAttackDamage(&v, 25.0f);
  EXPECT_FLOAT_EQ(v, -4.0f);
  v = 10.0f;
  A().ScaleGaugeByCrisisZepZep(&v);
  A().ScaleGaugeByCrisisKulKul(&v);
  EXPECT_EQ(A().ScaleGaugeAsEasyBeatAttacker(&v), 1);
  EXPECT_FLOAT_EQ(v, 15.0f);
  A().SetGha(2, 1.5f);
  EXPECT_FLOAT_EQ(A().ScaleByGhaDamageRate(10.0f), 15.0f);
  EXPECT_FLOAT_EQ(A().ScaleByGhaDamageRate(0.0f), 0.0f);
}

}  // namespace
