// The Fury fighter VIW of id 29 as the battle makes it: through the factory
// slot from its generated files, facing the stand-in on the duel harness's
// floor. The provocation that starts the Fury mode and what the mode swaps
// in, the timer's end waiting for the walk or solid ground before the exit
// move, the round's revive ending it without, the forward-only jump, the
// break point's side for its decorator, the conditions refused against one
// opponent only, the computer's keys and a duel replayed bit for bit.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "battle/character/kxcharactermanager.h"
#include "battle/duelmanager/kxduelinput.h"
#include "battle/duelmanager/kxduelmanager.h"
#include "battle/scene/kxscenebattle.h"
#include "battle/player/kxgameobjattachdraw.h"
#include "battle/player/kxgameobjdraw.h"
#include "battle/player/kxobjectnames.h"
#include "model/zokxclump.h"
#include "model/zokxmodel.h"
#include "database/kxplayerparam.h"
#include "battle/player/health/kxhealthfactory.h"
#include "battle/player/health/kxhealthmanager.h"
#include "battle/player/kxpart4_player/viw/actioncommand/kxplact_4_viw_attack.h"
#include "battle/player/kxpart4_player/viw/actioncommand/kxplact_4_viw_fury.h"
#include "battle/player/kxpart4_player/viw/actioncommand/kxplact_4_viw_spm.h"
#include "battle/player/kxpart4_player/viw/kxplayer_4_viw.h"
#include "battle/player/kxpart4_player/viw/kxstand_4_qiw.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_attack_l.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_basic.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_jmp_prepare.h"
#include "battle/player/kxplayer/action/kxplayeractionid.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/cpu/kxhashedname.h"
#include "battle/player/kxplayer/kxplayerskilltable.h"
#include "battle/player/kxplayer_stand/actioncommand/kxplact_nut_stand.h"
#include "battle/skill/kxgameobjectskill.h"
#include "battle/skill/kxskillobjectmanager.h"
#include "actionduel.h"
#include "cmn/kxgame.h"
#include "battle/player/damage/kxdamageinfo.h"
#include "battle/player/kxplayerrecoverylife.h"
#include "battle/player/param/kxmotionevent.h"
#include "battle/player/kxplayer/kxplayercaptionhooks.h"
#include "duelharness.h"
#include "kxeventmanager.h"
#include "kxgameobject.h"
#include "rosterduel.h"
#include "viwfighterbuilder.h"

namespace furyfighter {

using namespace testsupport;

constexpr int32_t kStandIn = 2;
constexpr int32_t kViw = kFuryFighterId;
constexpr int32_t kProvokeMove = 71, kRushMove = 67, kPullMove = 72;
constexpr int32_t kLight = 5, kMedium = 6;

DuelFighterData ViwData() {
  DuelFighterData data = SyntheticDuelFighterData();
  data.roster = {kViw};
  data.standInId = kStandIn;
  data.skills = true;
  return data;
}

void StartViwDuel(DuelHarness& h, uint32_t seed, bool threaded) {
  if (kxSkillObjectManager* skills = kxGame::Get().owned.skillObjectManager) skills->DeleteAllSkills();
  rosterduel::StartDuelInRound(h, kViw, kStandIn, seed, threaded);
}

// The provocation: down, down-forward, forward and light.
std::vector<PadRow> Provocation(uint32_t light, int32_t from) {
  return {{from, kPadDown, {}},
          {from + 1, kPadDown | kPadRight, {}},
          {from + 2, kPadRight, {}},
          {from + 3, kPadRight | light, {}},
          {from + 5, 0, {}}};
}

using rosterduel::HealthConditions;

class FuryFighter : public ::testing::Test {
 protected:
  FuryFighter() : data_(ViwData()), h_(60, &data_) {}
  kxPlayer_4_VIW& Viw() { return static_cast<kxPlayer_4_VIW&>(h_.Fighter(0)); }
  kxPlayer& Enemy() { return h_.Fighter(1); }
  int32_t LogicFrame() const { return h_.GetFrame() / 2; }
  int32_t Current() { return Viw().GetActionManager().GetCurrentId(); }
  void Play(std::vector<PadRow> rows) {
    const int32_t from = LogicFrame() + 1;
    for (PadRow& r : rows) r.frame += from;
    h_.Pads().SetFrames(0, MakePadFrames(rows, 30));
  }
  template <class Pred>
  bool StepUntil(Pred done, int32_t steps) {
    for (int32_t i = 0; i < steps; ++i) {
      h_.Step();
      if (done()) return true;
    }
    return false;
  }
  // Into the Fury mode through the provocation.
  void EnterFury() {
    Play(Provocation(Viw().GetInput().GetButtonMask(kLight), 0));
    ASSERT_TRUE(StepUntil([&] { return Current() == kProvokeMove; }, 40)) << "the provocation starts";
    ASSERT_TRUE(StepUntil([&] { return Viw().fury != 0; }, 400)) << "its end starts the mode";
  }
  bool HasKey(const char* name) {
    zokxVector<uint32_t> keys;
    Viw().EvalCpuCondition(&keys);
    const uint32_t hash = kxHashedName(name).hash;
    for (uint32_t k : keys)
      if (k == hash) return true;
    return false;
  }

  HealthConditions conditions_;
  DuelFighterData data_;
  DuelHarness h_;
};

TEST_F(FuryFighter, TheProvocationSwapsInTheFuryActionsAndTheRoundsReviveSwapsThemBack) {
  StartViwDuel(h_, 3, false);
  kxPlayer_4_VIW& viw = Viw();
  ASSERT_STREQ(viw.GetTypeInfo()->name, "kxPlayer_4_VIW");
  ASSERT_NE(viw.GetQiw(), nullptr) << "its Stand comes with it";
  EXPECT_EQ(viw.GetQiw()->GetCharaId(), kFuryStandId);
  // The rush is a Fury move: refused before.
  kxPlAct_SpecialMove* rush = IsKindOf<kxPlAct_SpecialMove>(viw.GetActionManager().GetAction(kRushMove));
  ASSERT_NE(rush, nullptr);
  EXPECT_FALSE(rush->IsExecutable(kMedium));
  EXPECT_TRUE(HasKey("FURY_OFF"));
  EnterFury();

  const kxPlayerActionManager& m = viw.GetActionManager();
  struct Swap {
    int32_t id;
    const char* fury;
    const char* common;
  };
  const Swap swaps[] = {
      {1, "kxPlAct_4_VIW_NutWalk", "kxPlAct_Nut_Stand"},
      {2, "kxPlAct_4_VIW_NutWalk", "kxPlAct_Nut_Crouch_Stand"},
      {10, "kxPlAct_4_VIW_Jmp_Prepare", "kxPlAct_Jmp_Prepare"},
      {49, "kxPlAct_4_VIW_Attack_L", "kxPlAct_Attack_L"},
      {50, "kxPlAct_4_VIW_Attack_M", "kxPlAct_Attack_M"},
      {51, "kxPlAct_4_VIW_Attack_H", "kxPlAct_Attack_H"},
      {16, "kxPlAct_4_VIW_Dmg_Basic", "kxPlAct_Dmg_Basic"},
  };
  for (const Swap& s : swaps) EXPECT_STREQ(m.GetAction(s.id)->GetTypeInfo()->name, s.fury) << s.id;
  for (int32_t id : kxPlayer_4_VIW::kDisabledIds) EXPECT_EQ(m.IsEnabled(id), 0) << id;
  EXPECT_TRUE(viw.IsSuperArmor());
  EXPECT_TRUE(viw.IsInTimeMode());
  uint32_t flags = 0;
  viw.GetConditionFlags(&flags);
  EXPECT_NE(flags & 0x100u, 0u);
  EXPECT_TRUE(rush->IsExecutable(kMedium)) << "the rush in the mode";
  EXPECT_TRUE(HasKey("FURY_ON"));
  // The idle walks at the opponent.
  ASSERT_TRUE(StepUntil([&] { return Current() == kPlActNut; }, 200));
  const float before = viw.GetPositionRef().x;
  for (int32_t i = 0; i < 20; ++i) h_.Step();
  EXPECT_NE(viw.GetPositionRef().x, before) << "the Fury idle walks";

  // The next round's revive: back without the exit move.
  viw.Revive();
  EXPECT_EQ(viw.fury, 0);
  for (const Swap& s : swaps) EXPECT_STREQ(m.GetAction(s.id)->GetTypeInfo()->name, s.common) << s.id;
  for (int32_t id : kxPlayer_4_VIW::kDisabledIds) EXPECT_EQ(m.IsEnabled(id), 1) << id;
  EXPECT_FALSE(viw.IsSuperArmor());
  EXPECT_FALSE(viw.IsInTimeMode());
  EXPECT_NE(Current(), kxPlayer_4_VIW::kExitMove);
}

// The timer runs out while the fighter walks, or in a jump: the mode waits
// for the walk or for solid ground, then the exit move plays.
TEST_F(FuryFighter, TheTimersEndWaitsForTheWalkOrSolidGroundThenPlaysTheExitMove) {
  struct Case {
    const char* name;
    bool jumping;
  };
  for (const Case& c : {Case{"walking", false}, Case{"in a jump", true}}) {
    SCOPED_TRACE(c.name);
    StartViwDuel(h_, 5, false);
    kxPlayer_4_VIW& viw = Viw();
    EnterFury();
    ASSERT_TRUE(StepUntil([&] { return Current() == kPlActNut; }, 200));
    if (c.jumping) {
      Play({{0, kPadUp | kPadRight, {}}, {6, 0, {}}});
      ASSERT_TRUE(StepUntil([&] { return viw.GetGroundState() == 0; }, 60)) << "up-forward jumps";
    }
    // The timer is about to run out.
    viw.GetGaugeRecord().SetTarget(0.01f);
    ASSERT_TRUE(StepUntil([&] { return viw.endPending != 0 || viw.fury == 0; }, 20));
    if (c.jumping) {
      EXPECT_EQ(viw.fury, 1) << "still on in the air";
      EXPECT_EQ(viw.endPending, 1);
    }
    ASSERT_TRUE(StepUntil([&] { return viw.fury == 0; }, 200));
    EXPECT_EQ(Current(), kxPlayer_4_VIW::kExitMove);
    EXPECT_EQ(viw.GetGroundState(), 2);
    EXPECT_FALSE(viw.IsSuperArmor());
  }
}

TEST_F(FuryFighter, InTheModeOnlyAnUpForwardJumpStartsAndTheComputerAlwaysMay) {
  StartViwDuel(h_, 7, false);
  kxPlayer_4_VIW& viw = Viw();
  EnterFury();
  ASSERT_TRUE(StepUntil([&] { return Current() == kPlActNut; }, 200));
  struct Case {
    const char* name;
    uint32_t held;
    bool jumps;
  };
  const Case cases[] = {
      {"up", kPadUp, false},
      {"up-back", kPadUp | kPadLeft, false},
      {"up-forward", kPadUp | kPadRight, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(StepUntil([&] { return Current() == kPlActNut && viw.GetGroundState() == 2; }, 200));
    Play({{0, c.held, {}}, {6, 0, {}}});
    const bool jumped = StepUntil([&] { return Current() == kPlActJmpPrepare; }, 16);
    EXPECT_EQ(jumped, c.jumps);
  }
}

// The pull (its move decorated "4viw_breakPoint" with "breakPoint" 2) is
// allowed only with the break point in front; a point behind (also exactly
// at 90 degrees) or none refuses it. Allowed, the fighter is drawn to the
// point at 900 units a second and the point is gone once it is near.
TEST_F(FuryFighter, ThePullNeedsABreakPointInFrontAndDrawsTheFighterToIt) {
  StartViwDuel(h_, 9, false);
  kxPlayer_4_VIW& viw = Viw();
  kxStand_4_QIW* qiw = viw.GetQiw();
  ASSERT_NE(qiw, nullptr);
  int32_t slot = -1;
  for (int32_t index = 0; index < 1024 && slot < 0; ++index)
    if (std::string(kxPlayerSkillTable::GetSlotName(index)) == kFuryBreakPointSlot) slot = index;
  ASSERT_GE(slot, 0);
  const int32_t skill = kxPlayer::LookupNamedId(viw.GetSkillTable(), slot);
  ASSERT_GE(skill, 0) << "the break point's skill loads";
  kxPlAct_SpecialMove* pull = IsKindOf<kxPlAct_SpecialMove>(viw.GetActionManager().GetAction(kPullMove));
  ASSERT_NE(pull, nullptr);
  zokxVector3 forward = viw.GetFacingShown();
  const zokxVector3 at = viw.GetPositionRef();
  struct Place {
    const char* name;
    float ahead, side;
    int32_t expected;  // 0 none, 1 front, 2 back
  };
  const Place places[] = {{"none", 0.0f, 0.0f, 0},
                          {"in front", 200.0f, 20.0f, 1},
                          {"behind", -200.0f, 0.0f, 2},
                          {"at 90 degrees", 0.0f, 200.0f, 2}};
  for (const Place& p : places) {
    SCOPED_TRACE(p.name);
    qiw->breakPointId = -1;
    if (p.expected != 0) {
      // Sideways is the forward axis turned a quarter about the vertical.
      const zokxVector3 where(at.x + forward.x * p.ahead - forward.y * p.side,
                              at.y + forward.y * p.ahead + forward.x * p.side, at.z);
      qiw->breakPointId = viw.EntrySkillAt(skill, where, nullptr, nullptr);
      ASSERT_GE(qiw->breakPointId, 0);
      // The object takes its place on its first step; then it is set
      // exactly where the fighter stands now.
      h_.Step();
      h_.Step();
      kxGameObjectSkill* object = FindSkillObject(qiw->breakPointId);
      ASSERT_NE(object, nullptr);
      const zokxVector3 now = viw.GetPositionRef();
      const zokxVector3 f = viw.GetFacingShown();
      object->SetPosition(
          zokxVector3(now.x + f.x * p.ahead - f.y * p.side, now.y + f.y * p.ahead + f.x * p.side, now.z));
    }
    EXPECT_EQ(viw.GetBreakPointSide(), p.expected);
    EXPECT_EQ(pull->IsExecutable(kxPlAct_SpecialMove::kButtonHeavy), p.expected == 1);
    EXPECT_TRUE(HasKey(p.expected == 0 ? "BREAKPOINT_NONE" : p.expected == 1 ? "BREAKPOINT_F" : "BREAKPOINT_B"));
  }
  // The pull to a point 100 ahead.
  qiw->breakPointId = viw.EntrySkillAt(skill, zokxVector3(at.x + forward.x * 100.0f, at.y + forward.y * 100.0f, at.z),
                                       nullptr, nullptr);
  h_.Step();
  h_.Step();
  ASSERT_EQ(viw.GetBreakPointSide(), 1);
  ASSERT_TRUE(viw.GetActionManager().RequestActionEx(kPullMove, kxPlAct_SpecialMove::kButtonHeavy, true, false, 0, -1));
  viw.GetActionManager().ApplyRequest();
  ASSERT_EQ(Current(), kPullMove);
  EXPECT_EQ(viw.pulling, 1);
  const zokxVector3 start = viw.GetPositionRef();
  h_.Step();
  h_.Step();
  const float dx = viw.GetPositionRef().x - start.x, dy = viw.GetPositionRef().y - start.y;
  EXPECT_NEAR(std::sqrt(dx * dx + dy * dy), 900.0f / 30.0f, 1.0f) << "one duel frame of the pull";
  ASSERT_TRUE(StepUntil([&] { return qiw->breakPointId == -1; }, 60)) << "the point goes once it is near";
  ASSERT_TRUE(StepUntil([&] { return Current() != kPullMove; }, 200));
  EXPECT_EQ(viw.pulling, 0);
}

// A pull toward a point beyond the opponent stops at the opponent: its body
// in the way blocks the fighter (through the collision pass), and after
// three frames of the move the pull ends and the point goes, far short of it.
TEST_F(FuryFighter, ThePullStopsWhereTheOpponentsBodyBlocksIt) {
  StartViwDuel(h_, 13, false);
  kxPlayer_4_VIW& viw = Viw();
  kxStand_4_QIW* qiw = viw.GetQiw();
  ASSERT_NE(qiw, nullptr);
  int32_t slot = -1;
  for (int32_t index = 0; index < 1024 && slot < 0; ++index)
    if (std::string(kxPlayerSkillTable::GetSlotName(index)) == kFuryBreakPointSlot) slot = index;
  ASSERT_GE(slot, 0);
  const int32_t skill = kxPlayer::LookupNamedId(viw.GetSkillTable(), slot);
  ASSERT_GE(skill, 0);
  const zokxVector3 at = viw.GetPositionRef();
  const zokxVector3 toEnemy(Enemy().GetPositionRef().x - at.x, Enemy().GetPositionRef().y - at.y, 0.0f);
  const float gap = std::sqrt(toEnemy.x * toEnemy.x + toEnemy.y * toEnemy.y);
  ASSERT_GT(gap, 0.0f);
  const zokxVector3 point(at.x + toEnemy.x / gap * (gap + 500.0f), at.y + toEnemy.y / gap * (gap + 500.0f), at.z);
  qiw->breakPointId = viw.EntrySkillAt(skill, point, nullptr, nullptr);
  h_.Step();
  h_.Step();
  if (kxGameObjectSkill* object = FindSkillObject(qiw->breakPointId)) object->SetPosition(point);
  ASSERT_EQ(viw.GetBreakPointSide(), 1);
  ASSERT_TRUE(viw.GetActionManager().RequestActionEx(kPullMove, kxPlAct_SpecialMove::kButtonHeavy, true, false, 0, -1));
  viw.GetActionManager().ApplyRequest();
  ASSERT_EQ(Current(), kPullMove);
  bool blocked = false;
  for (int32_t i = 0; i < 200 && qiw->breakPointId != -1; ++i) {
    h_.Step();
    blocked = blocked || viw.blocked != 0;
  }
  EXPECT_TRUE(blocked) << "the opponent's body was in the way";
  EXPECT_EQ(qiw->breakPointId, -1) << "the point went";
  const float left = std::sqrt((point.x - viw.GetPositionRef().x) * (point.x - viw.GetPositionRef().x) +
                               (point.y - viw.GetPositionRef().y) * (point.y - viw.GetPositionRef().y));
  EXPECT_GT(left, 300.0f) << "stopped at the opponent, not at the point";
  ASSERT_TRUE(StepUntil([&] { return Current() != kPullMove; }, 200));
}

// The super attack's two commands, through the event dispatch: the first
// gives the opponent its life back (and notes how much, and the recoverable
// life above it then); the finishing blow deals its own damage plus all it
// gave back, and leaves the noted recoverable part to come back later.
TEST_F(FuryFighter, TheSuperAttackGivesTheLifeBackAndTakesItWithTheFinishingBlow) {
  StartViwDuel(h_, 19, false);
  kxPlayer& opponent = Enemy();
  const float max = opponent.GetMaxLife();
  ASSERT_GT(max, 400.0f);
  opponent.SetLifeAndRecovery(max - 100.0f);
  opponent.ApplyDamageValue(200.0f, 1, nullptr);
  ASSERT_FLOAT_EQ(opponent.GetLife(), max - 300.0f);
  const int32_t timing = kxFindMotionEventCommand("ME_GENERIC_TIMING");
  kxMotionEventRecord recover{};
  recover.kind = timing;
  std::snprintf(recover.text, sizeof recover.text, "%s", "GHA_RECOVER_LIFE");
  EXPECT_EQ(Viw().CallEventHandler(&recover, nullptr), 1);
  EXPECT_FLOAT_EQ(opponent.GetLife(), max) << "back to full";
  EXPECT_FLOAT_EQ(Viw().restoredLife, 300.0f);
  EXPECT_FLOAT_EQ(Viw().recoverableSurplus, 200.0f);
  kxDamageSpec blow;
  blow.damage = 100.0f;
  kxMotionEventRecord finish{};
  finish.kind = timing;
  std::snprintf(finish.text, sizeof finish.text, "%s", "GHA_FINISH_ATK");
  finish.damage = &blow;
  EXPECT_EQ(Viw().CallEventHandler(&finish, nullptr), 1);
  EXPECT_NEAR(opponent.GetLife(), max - 400.0f, 0.5f) << "its own 100 and the 300 it gave back";
  EXPECT_FLOAT_EQ(Viw().restoredLife, 0.0f);
  const kxPlayerRecoveryLife* recovery = opponent.GetRecoveryLife();
  ASSERT_NE(recovery, nullptr);
  EXPECT_NEAR(recovery->GetRecoverableLife(), opponent.GetLife() + 200.0f, 0.5f) << "the noted part stays recoverable";
}

// One of its two noted skills cleared by another skill: the judge's staged
// notice "SCM_4VIW_SPATK_05"; any other skill, or another owner's, is not.
TEST_F(FuryFighter, ItsNotedSkillsClearedByAnotherAreNoticedByTheJudge) {
  StartViwDuel(h_, 21, false);
  struct Case {
    const char* name;
    bool own;
    uint32_t skill;
    bool noticed;
  } const cases[] = {{"the first", true, 0x7852C6B9u, true},
                     {"the second", true, 0xA3DFF5A6u, true},
                     {"another skill", true, 0x12345678u, false},
                     {"another owner's", false, 0x7852C6B9u, false}};
  kxDuelJudge& judge = h_.Duel().GetJudge();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    judge.Reset();
    judge.SetActive();
    kxDuelJudge::ScmWait goal;
    goal.name = "SCM_4VIW_SPATK_05";
    judge.AddGoal(goal);
    kxEventRecord cleared{};
    cleared.nameHash = kxEventNameHash("SkillClearedAnother");
    cleared.argCount = 2;
    cleared.args[0] = {0, c.own ? Viw().GetId() : Enemy().GetId()};
    cleared.args[1] = {2, c.skill};
    Viw().OnEvent(&cleared);
    EXPECT_EQ(judge.IsGoalPending(0), !c.noticed);
  }
  judge.Reset();
}

// An opponent's super-attack cinematic and the snail form end the mode at
// once, without the exit move; in Fury the light attack does not restart
// from its own EasyBeat step.
TEST_F(FuryFighter, TheCinematicAndTheSnailFormEndTheModeWithoutTheExitMove) {
  struct Case {
    const char* name;
    void (*end)(kxPlayer_4_VIW&);
  } const cases[] = {
      {"the opponent's cinematic", [](kxPlayer_4_VIW& v) { v.OnEnemyCinematicReleased(); }},
      {"the snail form", [](kxPlayer_4_VIW& v) { v.BeginSnail(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartViwDuel(h_, 15, false);
    EnterFury();
    ASSERT_EQ(Viw().fury, 1);
    c.end(Viw());
    EXPECT_EQ(Viw().fury, 0);
    EXPECT_FALSE(Viw().IsInTimeMode());
    EXPECT_STREQ(Viw().GetActionManager().GetAction(49)->GetTypeInfo()->name, "kxPlAct_Attack_L");
    h_.Step();
    EXPECT_NE(Current(), kxPlayer_4_VIW::kExitMove);
  }
  // The chain's own step: in Fury the light attack is refused, the next
  // step allowed; outside Fury the light attack is allowed.
  for (bool fury : {true, false}) {
    SCOPED_TRACE(fury ? "in Fury" : "outside");
    StartViwDuel(h_, 17, false);
    if (fury) EnterFury();
    ASSERT_EQ(Viw().fury, fury ? 1 : 0);
    kxPlayerActionManager& m = Viw().GetActionManager();
    Viw().ChangeAction(49, 13);
    m.ApplyRequest();
    ASSERT_EQ(Current(), 49);
    ASSERT_EQ(m.GetCurrent().kind, 13);
    const kxPlayerActionRequest light{49, 0, -1}, medium{50, 13, -1};
    EXPECT_EQ(Viw().CanChangeAction(m.GetCurrent(), light), !fury);
    EXPECT_TRUE(Viw().CanChangeAction(m.GetCurrent(), medium));
  }
}

// Through a real duel in Fury: the light blow that lands opens the rapid
// chain, and a fresh light press once the hit stop is over steps into the
// chain's first step, the medium attack; out of reach the press does not.
TEST_F(FuryFighter, InFuryALightBlowThatLandsStepsIntoTheChainOnAFreshLightPress) {
  struct Case {
    const char* name;
    float gap;  // between the fighters
    bool steps;
  } const cases[] = {{"landed", 50.0f, true}, {"out of reach", 200.0f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartViwDuel(h_, 33, false);
    EnterFury();
    ASSERT_TRUE(StepUntil([&] { return Current() == kPlActNut; }, 200));
    const zokxVector3 at = Enemy().GetPositionRef();
    Viw().SetPosition(zokxVector3(at.x - c.gap, at.y, at.z));
    const uint32_t press = Viw().GetInput().GetButtonMask(kLight);
    Play({{0, press, {}}, {2, 0, {}}, {11, press, {}}, {13, 0, {}}});
    const float life = Enemy().GetLife();
    bool stepped = false;
    float afterLight = life;
    for (int32_t i = 0; i < 60 && !stepped; ++i) {
      h_.Step();
      if (Current() == 49) afterLight = Enemy().GetLife();
      stepped = Current() == 50 && Viw().GetActionManager().GetCurrent().kind == 13;
    }
    EXPECT_EQ(afterLight < life, c.steps) << "the light blow lands";
    EXPECT_EQ(stepped, c.steps);
    EXPECT_STREQ(Viw().GetActionManager().GetAction(50)->GetTypeInfo()->name, "kxPlAct_4_VIW_Attack_M");
    h_.Pads().SetFrames(0, {});
  }
}

// The provocation tells the opponent its line from its third frame: the
// line of the opponent's code on the fighter's voice slot.
std::vector<std::pair<std::string, int32_t>> g_furyLines;
int32_t RecordFuryLine(const char* textId, int32_t, int32_t slot, int32_t, float, float, float) {
  g_furyLines.emplace_back(textId, slot);
  return 1;
}

TEST_F(FuryFighter, TheProvocationTellsTheOpponentItsLine) {
  kxPlayerCaptionHooks hooks;
  hooks.play = &RecordFuryLine;
  kxSetPlayerCaptionHooks(&hooks);
  g_furyLines.clear();
  StartViwDuel(h_, 25, false);
  EnterFury();
  kxSetPlayerCaptionHooks(nullptr);
  ASSERT_EQ(g_furyLines.size(), 1u);
  EXPECT_EQ(g_furyLines[0].first, std::string(Enemy().GetCharaCode()) + "_4viw01_spm05_00");
  EXPECT_EQ(g_furyLines[0].second, 1) << "side 0's voice slot";
}

// In the Fury mode the Stand idles in the Fury stance; outside the mode it
// idles as every Stand does.
TEST_F(FuryFighter, TheStandIdlesInTheFuryStanceWhileTheModeRuns) {
  StartViwDuel(h_, 27, false);
  kxStand_4_QIW* qiw = Viw().GetQiw();
  ASSERT_NE(qiw, nullptr);
  qiw->SyncIdleAnimation(1);
  EXPECT_NE(qiw->GetCurrentAnmId(), kxStand_4_QIW::kFuryIdleAnm);
  EnterFury();
  ASSERT_TRUE(StepUntil([&] { return Current() == kPlActNut; }, 200));
  qiw->SyncIdleAnimation(1);
  EXPECT_EQ(qiw->GetCurrentAnmId(), kxStand_4_QIW::kFuryIdleAnm);
}

// The opening rule: support item 64 among the first three of side 0's
// setting, whichever side the fighter is on. Then the round's revive gives
// 100 gauge, and the fight's start puts the fighter into the opening Fury
// move with the opponent held; the mode it begins has no timer. Both come
// through the battle scene's calls for both sides.
TEST_F(FuryFighter, TheOpeningRuleStartsAnUntimedFuryAtTheFightsStart) {
  struct Case {
    const char* name;
    int32_t viwSide;
    int32_t itemSide;  // whose setting carries item 64
    int32_t slot;      // of item 64, -1 for none
    bool rule;
  } const cases[] = {{"first slot", 0, 0, 0, true},
                     {"third slot", 0, 0, 2, true},
                     {"fourth slot", 0, 0, 3, false},
                     {"none", 0, 0, -1, false},
                     {"on side 1, side 0's item", 1, 0, 0, true},
                     {"on side 1, its own item", 1, 1, 0, false},
                     {"on side 0, side 1's item", 0, 1, 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (kxSkillObjectManager* skills = kxGame::Get().owned.skillObjectManager) skills->DeleteAllSkills();
    if (c.viwSide == 0)
      rosterduel::StartDuelInRound(h_, kViw, kStandIn, 23, false);
    else
      rosterduel::StartDuelInRound(h_, kStandIn, kViw, 23, false);
    kxPlayer_4_VIW* viw = IsKindOf<kxPlayer_4_VIW>(&h_.Fighter(c.viwSide));
    ASSERT_NE(viw, nullptr);
    kxPlayer& opponent = h_.Fighter(1 - c.viwSide);
    kxDuelInput* input = h_.Duel().GetDuelParam().GetPlayerParam(c.itemSide);
    ASSERT_NE(input, nullptr);
    kxDuelSupportItemSlot items[kxDuelInput::kItemSlots];
    if (c.slot >= 0) items[c.slot].id = kxPlayer_4_VIW::kOpeningSupportItem;
    input->SetSupportItems(items);
    EXPECT_EQ(viw->IsOpeningRuleActive(), c.rule);
    viw->SetGauge(50.0f);
    kxSceneBattle::ReviveFighters(-1);
    EXPECT_FLOAT_EQ(viw->GetGauge(), c.rule ? 150.0f : 50.0f);
    // The round call does not start it; the fight's start does.
    kxSceneBattle::BeginFightersRound(-1);
    EXPECT_EQ(viw->scriptedFury, 0);
    kxSceneBattle::StartFightersFight(-1);
    EXPECT_EQ(viw->scriptedFury, c.rule ? 1 : 0);
    EXPECT_EQ(viw->GetActionManager().GetCurrentId() == kxPlayer_4_VIW::kOpeningMove, c.rule);
    if (c.rule) {
      opponent.GetActionManager().ApplyRequest();
      EXPECT_EQ(opponent.GetActionManager().GetCurrentId(), 38) << "the opponent is held";
      ASSERT_TRUE(StepUntil([&] { return viw->fury != 0; }, 400)) << "the move's end starts the mode";
      EXPECT_FALSE(viw->IsInTimeMode()) << "no timer";
      // Once: while the mode runs the fight's start does not start it again.
      kxSceneBattle::StartFightersFight(-1);
      EXPECT_NE(viw->GetActionManager().GetCurrentId(), kxPlayer_4_VIW::kOpeningMove);
    }
    kxDuelSupportItemSlot none[kxDuelInput::kItemSlots];
    input->SetSupportItems(none);
  }
}

// The super attack's double wears the Fury hair when it is set up or reset
// while the mode runs; outside the mode it goes without, as the fighter.
TEST_F(FuryFighter, TheSuperAttacksDoubleWearsTheFuryHairInTheMode) {
  StartViwDuel(h_, 29, false);
  kxPlayer_4_VIW& viw = Viw();
  kxGameObjDraw* model = viw.GetModel();
  ASSERT_NE(model, nullptr);
  const int32_t playing = viw.GetCurrentAnmId();
  model->SetupSubObjects(kViw, 0);
  kxGameObjAttachDesc* desc = model->GetAttachDesc(2);
  ASSERT_NE(desc, nullptr);
  desc->Reset();
  model->CreateAttach(2, desc, viw.GetAnmData(playing, 0), model->modelCode.c_str(), kViw, nullptr, 0);
  kxGameObjAttachDraw* twin = model->GetAttach(2);
  ASSERT_NE(twin, nullptr);
  const std::string code = GetCharaModelCode(kViw, viw.GetColour());
  const std::string hair[2] = {code + "t0 hair", code + "t0 hair_f"};
  // Shown and hidden counts of the two hair models over the double's clumps.
  auto count = [&](int32_t* shown, int32_t* hidden) {
    *shown = *hidden = 0;
    zokxVector<zokxClump*> clumps;
    const uint32_t found = twin->GetPlayer().FindClumps(nullptr, &clumps, true);
    for (uint32_t i = 0; i < found; ++i) {
      if (clumps[i] == nullptr) continue;
      clumps[i]->ForEachModel([&](zokxModel* m) {
        const char* name = kxObjectNames::InstanceName(m);
        if (kxObjectNames::EndsWith(name, hair[0].c_str()) || kxObjectNames::EndsWith(name, hair[1].c_str()))
          ++((m->flags & zokxModel::kHidden) != 0 ? *hidden : *shown);
      });
    }
  };
  struct Case {
    const char* name;
    bool fury;
    bool reset;
  } const cases[] = {{"outside, started", false, false},
                     {"outside, reset", false, true},
                     {"in Fury, started", true, false},
                     {"in Fury, reset", true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.fury && viw.fury == 0) EnterFury();
    for (const std::string& h : hair) {
      if (c.fury)
        twin->HideModel(h.c_str(), nullptr);
      else
        twin->ShowModel(h.c_str(), nullptr);
    }
    if (c.reset)
      viw.ResetClone();
    else
      viw.StartCloneAnm(playing);
    int32_t shown = 0, hidden = 0;
    count(&shown, &hidden);
    EXPECT_EQ(shown + hidden, 2) << "the double has both hair models";
    EXPECT_EQ(shown, c.fury ? 2 : 0);
  }
}

// The hit records of its Fury attacks carry the attack's posture (air or
// standing, as the attack decided), its Stand's records during them too;
// outside the mode, or in another action, the record keeps its posture.
TEST_F(FuryFighter, ItsFuryAttacksHitRecordsCarryTheirPosture) {
  StartViwDuel(h_, 31, false);
  kxPlayer_4_VIW& viw = Viw();
  kxStand_4_QIW* qiw = viw.GetQiw();
  ASSERT_NE(qiw, nullptr);
  kxDamageSpec spec;
  spec.damage = 10.0f;
  // The record a hit of the fighter (or of its Stand) builds against the
  // opponent, with the posture word preset.
  auto record = [&](kxPlayer& striker) {
    kxDamageInfo r;
    r.attackerAirState = 7;
    striker.BuildAttackRecord(&r, spec, 0, "probe", &Enemy());
    return r.attackerAirState;
  };
  struct Case {
    const char* name;
    bool fury;
    int32_t action;   // started on the fighter
    int32_t posture;  // set on its attack, -1 to leave it
    int32_t fighter;  // the posture its record carries
    int32_t stand;    // and its Stand's
  } const cases[] = {{"outside, the common light attack", false, 49, 0, 0, 7},
                     {"in Fury, the light attack in the air", true, 49, 0, 0, 0},
                     {"in Fury, the heavy attack standing", true, 51, 1, 1, 1},
                     {"in Fury, the medium attack crouching", true, 50, 2, 2, 2},
                     {"in Fury, the walk", true, 1, -1, 7, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.fury && viw.fury == 0) {
      rosterduel::FaceInNeutral(viw);
      EnterFury();
    }
    ASSERT_EQ(viw.fury, c.fury ? 1 : 0);
    viw.ChangeAction(c.action, 0);
    viw.GetActionManager().ApplyRequest();
    ASSERT_EQ(Current(), c.action);
    if (c.posture >= 0) {
      auto* attack = IsKindOf<kxPlAct_Attack>(viw.GetActionManager().GetCurrentAction());
      ASSERT_NE(attack, nullptr);
      attack->posture = c.posture;
    }
    EXPECT_EQ(record(viw), c.fighter);
    EXPECT_EQ(record(*qiw), c.stand);
  }
}

// Status conditions 6 to 8 do not take hold in the Fury mode against
// character 11 only.
TEST_F(FuryFighter, ConditionsSixToEightAreRefusedInFuryAgainstOneOpponentOnly) {
  StartViwDuel(h_, 11, false);
  kxPlayer_4_VIW& viw = Viw();
  EnterFury();
  struct Case {
    int32_t opponent;
    int32_t condition;
    bool accepted;
  };
  const Case cases[] = {{11, 6, false}, {11, 7, false},      {11, 8, false},     {11, 5, true},
                        {11, 9, true},  {kStandIn, 6, true}, {kStandIn, 8, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "opponent " << c.opponent << ", condition " << c.condition);
    Enemy().SetCharaId(c.opponent);
    kxHealthRequest request;
    request.conditionId = c.condition;
    request.args[0] = 60.0f;
    viw.GetHealthManager()->Add(request);
    h_.Step();
    h_.Step();
    EXPECT_EQ(viw.GetHealthManager()->IsConditionActive(c.condition), c.accepted);
    viw.GetHealthManager()->Remove(c.condition);
  }
  Enemy().SetCharaId(11);
  viw.Revive();
  EXPECT_TRUE(viw.AcceptsHealthCondition(7)) << "outside the mode";
  Enemy().SetCharaId(kStandIn);
}

std::vector<uint32_t> RunViwDuel(DuelHarness& h, uint32_t seed, bool threaded, bool* sawFury = nullptr) {
  StartViwDuel(h, seed, threaded);
  kxPlayer& p = h.Fighter(0);
  const uint32_t light = p.GetInput().GetButtonMask(kLight);
  const uint32_t medium = p.GetInput().GetButtonMask(kMedium);
  std::vector<PadRow> rows = Provocation(light, 10);
  for (int32_t f = 120; f < 220; f += 12) {
    rows.push_back({f, light, {}});
    rows.push_back({f + 2, 0, {}});
  }
  rows.push_back({230, kPadDown, {}});
  rows.push_back({231, kPadDown | kPadLeft, {}});
  rows.push_back({232, kPadLeft, {}});
  rows.push_back({233, kPadLeft | medium, {}});
  rows.push_back({235, 0, {}});
  h.Pads().SetFrames(0, MakePadFrames(rows, 60));
  std::vector<uint32_t> sums;
  for (int32_t i = 0; i < 560; ++i) {
    h.Step();
    sums.push_back(h.Checksum());
    if (sawFury != nullptr && static_cast<kxPlayer_4_VIW&>(h.Fighter(0)).fury != 0) *sawFury = true;
  }
  return sums;
}

TEST(FuryLockstep, TheFuryDuelReplaysBitForBitInlineAndThreaded) {
  const HealthConditions conditions;
  const DuelFighterData data = ViwData();
  DuelHarness h(60, &data);
  bool sawFury = false;
  const std::vector<uint32_t> inlined = RunViwDuel(h, 21, false, &sawFury);
  EXPECT_TRUE(sawFury) << "the duel plays in the Fury mode";
  const std::vector<uint32_t> threaded = RunViwDuel(h, 21, true);
  const std::vector<uint32_t> again = RunViwDuel(h, 21, false);
  ASSERT_EQ(inlined.size(), threaded.size());
  for (size_t i = 0; i < inlined.size(); ++i) {
    ASSERT_EQ(inlined[i], threaded[i]) << "inline against threaded, frame " << i;
    ASSERT_EQ(inlined[i], again[i]) << "two inline runs, frame " << i;
  }
}

}  // namespace furyfighter
