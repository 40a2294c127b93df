// The revive fighter of id 37 (Stand QIK of id 64) as the battle makes it:
// through its factory slot from its generated files, facing the stand-in
// on the duel harness. Its class and Stand, the destiny move's values read
// from its special-move data, the judge's revive rounds, the revive through
// the knock-out action and the revive action (the gauge it costs, the life
// it gives, once per round, per fighter), the held skill of slot 691, its
// computer keys and the duel replayed bit for bit.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "actionduel.h"
#include "battle/duelmanager/kxduelmanager.h"
#include "battle/player/health/kxhealthfactory.h"
#include "battle/player/health/kxhealthmanager.h"
#include "battle/player/kxpart5_player/wiq/actioncommand/kxplact_5_wiq_spm_destiny.h"
#include "battle/player/kxpart5_player/wiq/kxplayer_5_wiq.h"
#include "battle/player/kxpart5_player/wiq/kxstand_5_qik.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_revive.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/cpu/kxhashedname.h"
#include "battle/player/kxplayer/kxplayerskilltable.h"
#include "battle/skill/kxgameobjectskill.h"
#include "battle/skill/kxskillobjectmanager.h"
#include "cmn/kxgame.h"
#include "cmn/kxhealthrequest.h"
#include "battle/player/roster/rosterduel.h"
#include "duelharness.h"
#include "kxgameobject.h"
#include "wiqfighterbuilder.h"

namespace wiqfighter {

using namespace testsupport;

constexpr int32_t kStandIn = 2;
constexpr int32_t kSpm1 = 67;
constexpr int32_t kActRevive = 156;

DuelFighterData ReviveFighterData() {
  DuelFighterData data = SyntheticDuelFighterData();
  data.roster = {kReviveFighterId};
  data.standInId = kStandIn;
  data.skills = true;
  data.stageWorld = true;
  return data;
}

using rosterduel::HealthConditions;

using rosterduel::StartFacingDuel;

using rosterduel::HasKey;

class ReviveFighter : public ::testing::Test {
 protected:
  ReviveFighter() : data_(ReviveFighterData()), h_(60, &data_) {}
  kxPlayer_5_WIQ& Wiq(int32_t side = 0) { return static_cast<kxPlayer_5_WIQ&>(h_.Fighter(side)); }
  void Start(uint32_t seed, int32_t enemy = kStandIn) { StartFacingDuel(h_, kReviveFighterId, enemy, seed, false); }
  void SetLife(int32_t side, float life, float maximum) {
    h_.Duel().GetSideSlot(side).SetMaxLife(maximum);
    h_.Duel().GetSideSlot(side).SetLife(life);
  }
  // A blow of `damage` from the other side, then frames until the revive
  // action has begun or `frames` have gone; whether it revived. The gauge
  // on the frame before the revive began goes to `gaugeBefore`.
  // With `gauge` not negative the gauge is set to it on the frame the blow
  // lands (the blow itself charges the gauge).
  bool KnockOut(kxPlayer_5_WIQ& wiq, float damage, int32_t frames = 600, float* gaugeBefore = nullptr,
                float gauge = -1.0f) {
    DuelHarness::ScriptedAttack blow;
    blow.damage = damage;
    h_.ScriptAttack(1 - wiq.GetSide(), blow);
    for (int32_t i = 0; i < frames; ++i) {
      if (gaugeBefore != nullptr) *gaugeBefore = wiq.GetGauge();
      h_.Step();
      if (i == 0 && gauge >= 0.0f) wiq.SetGauge(gauge);
      if (wiq.GetActionManager().GetCurrentId() == kActRevive) return true;
    }
    return false;
  }

  HealthConditions conditions_;
  DuelFighterData data_;
  DuelHarness h_;
};

TEST_F(ReviveFighter, TheSlotMakesTheFighterWithItsStandAndTheDestinyMoveFromItsData) {
  Start(11);
  kxPlayer_5_WIQ& wiq = Wiq();
  ASSERT_STREQ(wiq.GetTypeInfo()->name, "kxPlayer_5_WIQ");
  kxStand_5_QIK* qik = wiq.GetQik();
  ASSERT_NE(qik, nullptr);
  EXPECT_TRUE(qik->IsSetUp());
  EXPECT_EQ(qik->GetCharaId(), kReviveStandId);
  EXPECT_STREQ(qik->GetCharaCode(), kReviveStandCode);
  EXPECT_EQ(qik->standOffsetDefault.current.x, 30.0f);
  EXPECT_EQ(qik->standOffsetDefault.current.y, 50.0f);
  EXPECT_EQ(wiq.GetCrisisKind(), 2);
  EXPECT_EQ(wiq.standOnSpmEntries[2].actionId, 68);
  // The destiny move from the generated data, with its two values.
  auto* destiny = IsKindOf<kxPlAct_5_WIQ_SPM_destiny>(wiq.GetActionManager().GetAction(kSpm1));
  ASSERT_NE(destiny, nullptr);
  EXPECT_EQ(wiq.reviveGaugeCost, kReviveGaugeCost);
  EXPECT_FLOAT_EQ(wiq.GetReviveLife(), wiq.GetMaxLife() * kReviveLifePercent * 0.01f);
  EXPECT_NE(IsKindOf<kxPlAct_Dmg_Revive>(wiq.GetActionManager().GetAction(kActRevive)), nullptr);
  // The factory matches the whole name only; anything else goes to the
  // Stand style, which knows neither.
  struct Case {
    const char* kind;
    bool destiny;
  } const cases[] = {{"5wiq_destiny", true}, {"5wiq_destin", false}, {"5wiq_destinyX", false}, {"5WIQ_DESTINY", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    kxPlAct_SpecialMove* move = wiq.CreateSpecialMove(c.kind, "spm_1", 6);
    EXPECT_EQ(IsKindOf<kxPlAct_5_WIQ_SPM_destiny>(move) != nullptr, c.destiny);
    kxDelete(move);
  }
}

TEST_F(ReviveFighter, TheRightComesInTheRoundsTheJudgeCallsDeciding) {
  // Three rounds; the results before the round asked about (2 side 0
  // won, 3 side 1 won).
  struct Case {
    const char* name;
    std::vector<int32_t> before;
    bool right;
  } const cases[] = {
      {"round index 0, no wins", {}, false},
      {"round index 1, the fighter won the first", {kxDuelJudge::kSide0Won}, false},
      {"round index 1, the opponent won the first", {kxDuelJudge::kSide1Won}, true},
      {"round index 2, one each", {kxDuelJudge::kSide0Won, kxDuelJudge::kSide1Won}, true},
      {"round index 2 whatever the score", {kxDuelJudge::kSide0Won, kxDuelJudge::kSide0Won}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start(21);
    kxDuelJudge& judge = h_.Duel().GetJudge();
    h_.Duel().GetDuelParam().GetRule().SetRoundCount(3);
    h_.Duel().SetupJudge();
    judge.BeginRound();
    judge.SetActive();
    kxPlayer_5_WIQ& wiq = Wiq();
    for (int32_t result : c.before) {
      wiq.koFlag = result == kxDuelJudge::kSide1Won;
      h_.Fighter(1).koFlag = result == kxDuelJudge::kSide0Won;
      wiq.dyingWord = 0;
      judge.Update();
      ASSERT_EQ(judge.GetRecord(-1).result, result);
      wiq.koFlag = h_.Fighter(1).koFlag = 0;
      judge.BeginRound();
    }
    wiq.SetGauge(kReviveGaugeCost);
    wiq.ResetStatusForRound();
    EXPECT_EQ(wiq.dyingWord != 0, c.right);
    EXPECT_EQ(wiq.IsDying(), c.right);
    EXPECT_EQ(wiq.revived, 0);
  }
}

TEST_F(ReviveFighter, AKnockOutWithTheRightAndTheGaugeRevivesOnceWithTheShareOfLife) {
  struct Case {
    const char* name;
    float gauge;
    bool sealed;
    bool revives;
  } const cases[] = {
      {"exactly the cost", kReviveGaugeCost, false, true},
      {"one unit less", kReviveGaugeCost - 1.0f, false, false},
      {"an action-sealing condition", kReviveGaugeCost * 2.0f, true, false},
  };
  uint32_t seed = 31;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start(seed++);
    kxPlayer_5_WIQ& wiq = Wiq();
    SetLife(0, 10.0f, 1000.0f);
    wiq.SetReviveLife(kReviveLifePercent);
    wiq.dyingWord = 1;
    wiq.SetGauge(c.gauge);
    if (c.sealed) {
      kxHealthRequest request;
      request.conditionId = 11;
      request.args[0] = 3000.0f;
      wiq.GetHealthManager()->Add(request);
    }
    float gaugeBefore = 0.0f;
    EXPECT_EQ(KnockOut(wiq, 2000.0f, c.revives ? 600 : 300, &gaugeBefore, c.gauge), c.revives);
    if (!c.revives) {
      EXPECT_EQ(wiq.revived, 0);
      continue;
    }
    EXPECT_EQ(wiq.GetLife(), 500.0f);
    EXPECT_EQ(wiq.revived, 1);
    EXPECT_EQ(wiq.dyingWord, 0) << "the right is spent";
    EXPECT_FLOAT_EQ(wiq.GetGauge(), gaugeBefore - kReviveGaugeCost);
    // A second knock-out in the round is final.
    for (int32_t i = 0; i < 200 && wiq.GetActionManager().GetCurrentId() == kActRevive; ++i) h_.Step();
    EXPECT_FALSE(KnockOut(wiq, 2000.0f, 300, nullptr, kReviveGaugeCost));
    EXPECT_TRUE(wiq.IsDead());
  }
}

TEST_F(ReviveFighter, TwoFightersReviveWithTheirOwnMaximumLife) {
  Start(41, kReviveFighterId);
  SetLife(0, 10.0f, 1000.0f);
  SetLife(1, 10.0f, 800.0f);
  for (int32_t side : {0, 1}) Wiq(side).SetReviveLife(kReviveLifePercent);
  EXPECT_EQ(Wiq(0).GetReviveLife(), 500.0f);
  EXPECT_EQ(Wiq(1).GetReviveLife(), 400.0f);
  Wiq(1).dyingWord = 1;
  Wiq(1).SetGauge(kReviveGaugeCost);
  ASSERT_TRUE(KnockOut(Wiq(1), 2000.0f));
  EXPECT_EQ(Wiq(1).GetLife(), 400.0f);
}

TEST_F(ReviveFighter, TheDestinyMarkIsHeldUntilTheMotionCommandLetsItGo) {
  ASSERT_STREQ(kxPlayerSkillTable::GetSlotName(kxPlayer_5_WIQ::kHeldSkillSlot), kReviveHeldSlot);
  Start(51);
  kxPlayer_5_WIQ& wiq = Wiq();
  ASSERT_TRUE(wiq.GetActionManager().RequestActionEx(kSpm1, 5, true, false, 0, -1));
  wiq.GetActionManager().ApplyRequest();
  int32_t held = -1;
  for (int32_t i = 0; i < 30 && held < 0; ++i) {
    h_.Step();
    held = wiq.heldSkillObject;
  }
  ASSERT_GE(held, 0) << "the mark was set";
  kxSkillObjectManager* objects = kxGame::Get().owned.skillObjectManager;
  ASSERT_NE(objects->FindSkill(static_cast<uint32_t>(held)), nullptr);
  for (int32_t i = 0; i < 60 && wiq.heldSkillObject == held; ++i) h_.Step();
  EXPECT_EQ(wiq.heldSkillObject, -1);
  kxGameObjectSkill* mark = objects->FindSkill(static_cast<uint32_t>(held));
  EXPECT_TRUE(mark == nullptr || mark->removalRequested != 0) << "the mark vanished";
}

TEST_F(ReviveFighter, TheComputerReadsTheOpponentsActionAndTheJumpDistance) {
  Start(61);
  kxPlayer_5_WIQ& wiq = Wiq();
  kxPlayer& enemy = h_.Fighter(1);
  struct Case {
    float distance;
    bool jump;
  } const cases[] = {{179.9f, false}, {180.0f, true}, {300.0f, true}, {300.1f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.distance);
    zokxVector3 at = wiq.GetPositionRef();
    at.x += c.distance;
    enemy.SetPosition(at);
    zokxVector<uint32_t> keys;
    wiq.EvalCpuCondition(&keys);
    EXPECT_EQ(HasKey(keys, "EC_ACT_JUMP_ATK"), c.jump);
    EXPECT_FALSE(HasKey(keys, "EC_EN_ACT_DMG_ON"));
    EXPECT_TRUE(HasKey(keys, "STND_OFF"));
  }
}

// One scripted duel: the destiny move, a blow taken, the knock-out and the
// revive; the checksum after every frame.
std::vector<uint32_t> RunReviveDuel(DuelHarness& h, uint32_t seed, bool threaded, bool* revived) {
  StartFacingDuel(h, kReviveFighterId, kStandIn, seed, threaded);
  auto& wiq = static_cast<kxPlayer_5_WIQ&>(h.Fighter(0));
  const uint32_t light = wiq.GetInput().GetButtonMask(5);
  h.Pads().SetFrames(0, MakePadFrames({{2, kPadDown, {}},
                                       {3, kPadDown | kPadRight, {}},
                                       {4, kPadRight, {}},
                                       {5, kPadRight | light, {}},
                                       {9, 0, {}}},
                                      40));
  h.Duel().GetSideSlot(0).SetLife(5.0f);
  wiq.dyingWord = 1;
  wiq.SetGauge(kReviveGaugeCost);
  std::vector<uint32_t> sums;
  DuelHarness::ScriptedAttack blow;
  blow.damage = 2000.0f;
  for (int32_t i = 0; i < 500; ++i) {
    if (i == 120) h.ScriptAttack(1, blow);
    h.Step();
    sums.push_back(h.Checksum());
    if (wiq.revived != 0) *revived = true;
  }
  return sums;
}

TEST(ReviveFighterLockstep, TheDuelReplaysBitForBitInlineAndThreaded) {
  const HealthConditions conditions;
  const DuelFighterData data = ReviveFighterData();
  DuelHarness h(60, &data);
  bool revived = false;
  const std::vector<uint32_t> inlined = RunReviveDuel(h, 91, false, &revived);
  const std::vector<uint32_t> threaded = RunReviveDuel(h, 91, true, &revived);
  const std::vector<uint32_t> again = RunReviveDuel(h, 91, false, &revived);
  EXPECT_TRUE(revived);
  ASSERT_EQ(inlined.size(), threaded.size());
  for (size_t i = 0; i < inlined.size(); ++i) {
    ASSERT_EQ(inlined[i], threaded[i]) << "inline against threaded, frame " << i;
    ASSERT_EQ(inlined[i], again[i]) << "two inline runs, frame " << i;
  }
}

}  // namespace wiqfighter
