// The revive fighter of id 37 (Stand QIK of id 64) as the battle makes it:
// through its factory slot from its generated files, facing the stand-in
// on the duel harness. Its class and Stand, the destiny move's values read
// from its special-move data, the judge's revive rounds, the revive through
// the knock-out action and the revive action (the gauge it costs, the life
// it gives, once per round, per fighter), the held skill of slot 691, its
// computer keys and the duel replayed bit for bit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <utility>
#include <functional>
#include <vector>

#include "actionduel.h"
#include "battle/duelmanager/kxduelmanager.h"
#include "battle/player/health/kxhealthfactory.h"
#include "battle/player/health/kxhealthmanager.h"
#include "battle/player/kxpart5_player/wiq/actioncommand/kxplact_5_wiq_spm_destiny.h"
#include "battle/player/kxpart5_player/wiq/actioncommand/kxplact_5_wiq_supportentry.h"
#include "battle/player/kxpart5_player/wiq/actioncommand/kxplact_5_wiq_supportleave.h"
#include "battle/player/kxpart5_player/wiq/kxplayer_5_wiq.h"
#include "battle/player/kxpart5_player/wiq/kxstand_5_qik.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_revive.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/cpu/kxhashedname.h"
#include "battle/player/kxplayer/kxplayerskilltable.h"
#include "battle/player/param/kxmotionevent.h"
#include "battle/supportchara/kxsupportchara.h"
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

// The command notices the fighters send their sides' HUDs.
std::vector<std::pair<int32_t, int32_t>>& Notices() {
  static std::vector<std::pair<int32_t, int32_t>> notices;
  return notices;
}
void RecordNotice(kxPlayer*, int32_t side, int32_t command) { Notices().push_back({side, command}); }

// A motion command record of that name and first argument.
kxMotionEventRecord Command(const char* name, int32_t first) {
  kxMotionEventRecord event{};
  std::strncpy(event.text, name, sizeof event.text - 1);
  event.a0 = first;
  return event;
}

class ReviveFighter : public ::testing::Test {
 protected:
  ReviveFighter() : data_(ReviveFighterData()), h_(60, &data_) {
    kxPlayerActionManager::SetHudNotify(&RecordNotice);
    Notices().clear();
  }
  ~ReviveFighter() override { kxPlayerActionManager::SetHudNotify(nullptr); }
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
    Notices().clear();
    EXPECT_EQ(KnockOut(wiq, 2000.0f, c.revives ? 600 : 300, &gaugeBefore, c.gauge), c.revives);
    const auto revivalNotice = std::pair<int32_t, int32_t>{0, 9};
    EXPECT_EQ(std::count(Notices().begin(), Notices().end(), revivalNotice), c.revives ? 1 : 0)
        << "the side's HUD hears of the revive";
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

// The destiny move's positioned event holds the mark it launches; what lets
// it go: the next action change, or a motion command whose first argument
// is 0 (another first argument keeps it). A mark that vanished on its own
// keeps its id until the next mark replaces it.
TEST_F(ReviveFighter, TheHeldMarkGoesAtTheNextActionChangeOrAReleasingCommand) {
  struct Case {
    const char* name;
    int32_t commandArgument;  // -1: an action change instead
    bool released;
  } const cases[] = {
      {"a motion command with 0", 0, true},
      {"a motion command with 1", 1, false},
      {"an action change", -1, true},
  };
  kxSkillObjectManager* objects = kxGame::Get().owned.skillObjectManager;
  ASSERT_NE(objects, nullptr);
  // Steps of the destiny move until it holds its mark; the mark's id.
  const auto hold = [&](kxPlayer_5_WIQ& wiq) {
    wiq.heldSkillObject = -1;
    if (!wiq.GetActionManager().RequestActionEx(kSpm1, 5, true, false, 0, -1)) return -1;
    wiq.GetActionManager().ApplyRequest();
    for (int32_t i = 0; i < 30 && wiq.heldSkillObject < 0; ++i) h_.Step();
    return wiq.heldSkillObject;
  };
  const auto toNeutral = [](kxPlayer_5_WIQ& wiq) {
    wiq.GetActionManager().RequestAction(kPlActNut, 0);
    wiq.GetActionManager().ApplyRequest();
  };
  uint32_t seed = 53;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start(seed++);
    kxPlayer_5_WIQ& wiq = Wiq();
    const int32_t held = hold(wiq);
    ASSERT_GE(held, 0);
    kxGameObjectSkill* mark = objects->FindSkill(static_cast<uint32_t>(held));
    ASSERT_NE(mark, nullptr);
    ASSERT_EQ(mark->removalRequested, 0);
    if (c.commandArgument >= 0) {
      const kxMotionEventRecord command = Command("NO_SUCH_COMMAND", c.commandArgument);
      wiq.ExecMotionCommand(&command, nullptr);
    } else {
      toNeutral(wiq);
    }
    EXPECT_EQ(wiq.heldSkillObject, c.released ? -1 : held);
    EXPECT_EQ(mark->removalRequested != 0, c.released) << "the mark told to vanish";
  }

  // Gone on its own: the release finds nothing and the id stays.
  Start(seed++);
  kxPlayer_5_WIQ& wiq = Wiq();
  const int32_t held = hold(wiq);
  ASSERT_GE(held, 0);
  objects->FindSkill(static_cast<uint32_t>(held))->RequestRemoval(0.0f);
  for (int32_t i = 0; i < 30 && objects->FindSkill(static_cast<uint32_t>(held)) != nullptr; ++i) h_.Step();
  ASSERT_EQ(objects->FindSkill(static_cast<uint32_t>(held)), nullptr);
  toNeutral(wiq);
  EXPECT_EQ(wiq.heldSkillObject, held) << "nothing found: the id stays";
  const kxMotionEventRecord command = Command("NO_SUCH_COMMAND", 0);
  wiq.ExecMotionCommand(&command, nullptr);
  EXPECT_EQ(wiq.heldSkillObject, held);
  // The next mark takes its place.
  const int32_t next = hold(wiq);
  EXPECT_GE(next, 0);
  EXPECT_NE(next, held);
}

// A fighter of id 37 as side 0's support character: it lands from its
// entry without a fall and leaves by its own walk-off, then hides.
TEST_F(ReviveFighter, AsASupportCharacterItEntersWithoutAFallAndLeavesByItsWalkOff) {
  rosterduel::StartNumberedDuel(h_, kReviveFighterId, kStandIn, 71, false, 0, kReviveFighterId);
  kxSupportChara* support = h_.Duel().GetSupport(0);
  ASSERT_NE(support, nullptr);
  auto* body = IsKindOf<kxPlayer_5_WIQ>(support->GetFighter());
  ASSERT_NE(body, nullptr);
  kxPlayerActionManager& m = body->GetActionManager();
  auto* entry = IsKindOf<kxPlAct_5_WIQ_SupportEntry>(m.GetAction(157));
  auto* leave = IsKindOf<kxPlAct_5_WIQ_SupportLeave>(m.GetAction(160));
  ASSERT_NE(entry, nullptr);
  ASSERT_NE(leave, nullptr);
  EXPECT_EQ(IsKindOf<kxPlAct_5_WIQ_SupportEntry>(Wiq().GetActionManager().GetAction(157)), nullptr)
      << "only the support character has them";
  EXPECT_NE(IsKindOf<kxPlAct_Dmg_Revive>(m.GetAction(kActRevive)), nullptr);

  // Off the field the harness does not run the body's animation steps:
  // the test plays them before each of the action's steps.
  const auto play = [&](kxPlayerActionCommand* action, const std::function<bool()>& done) {
    for (int32_t frames = 0; frames < 300 && !done(); ++frames) {
      body->ApplyPendingAnimation(0, 0, 0);
      body->GetModel()->Step(100);
      action->Ctrl();
    }
    return done();
  };
  body->Appear();
  body->ChangeAction(157, 0);
  m.ApplyRequest();
  ASSERT_EQ(m.GetCurrentAction(), entry);
  EXPECT_EQ(body->GetGroundState(), kxCharacterBase::kInAir);
  EXPECT_TRUE(entry->OnMotionEvent(9, 0)) << "the landing event is taken";
  EXPECT_FALSE(m.IsPendingValid()) << "and asks for no landing";
  EXPECT_EQ(body->GetCurrentAnmId(), kxPlAct_SupportEntry::kFrontAnm);
  ASSERT_TRUE(play(entry, [&] { return m.IsPendingValid(); }));
  EXPECT_EQ(m.GetPending().id, kPlActNut) << "no fall: straight to its stance";
  EXPECT_EQ(body->GetGroundState(), kxCharacterBase::kStanding);

  body->ChangeAction(160, 0);
  m.ApplyRequest();
  ASSERT_EQ(m.GetCurrentAction(), leave);
  EXPECT_EQ(leave->GetCurrentStateName(), kxPlAct_SupportLeave::kPrepare);
  EXPECT_EQ(body->GetCurrentAnmId(), kxPlAct_SupportLeave::kLeaveAnm) << "the walk-off at once, no crouch";
  ASSERT_TRUE(play(leave, [&] { return leave->GetCurrentStateName() == kxActStateDefault; }));
  EXPECT_EQ(body->GetModel()->visible, 0) << "then hidden";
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
