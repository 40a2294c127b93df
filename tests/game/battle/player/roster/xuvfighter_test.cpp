// The army fighter of id 100 as the battle makes it: through its factory
// slot from its generated files (special moves with their decorators,
// motion rows carrying the unit orders, the unit skills at their known
// names), facing the stand-in on the duel harness's floor with the game's
// skill system. Its formation, its orders and their delays, the heli-tank
// animations, the style switch's refusals and the mode decorator, the wait
// order and its end, its computer keys and condition bits, and the duel
// replayed bit for bit.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "actionduel.h"
#include "battle/kxbattledirectionmanager.h"
#include "battle/player/kxpart4_player/xuv/actioncommand/kxplact_d_ddd_spmd_modeexecutability.h"
#include "battle/player/kxpart4_player/xuv/actioncommand/kxplact_d_ddd_spmd_performer_stand.h"
#include "battle/player/kxpart4_player/xuv/actioncommand/kxplact_d_ddd_style.h"
#include "battle/player/kxpart4_player/xuv/actioncommand/kxplact_d_ddd_supportentry.h"
#include "battle/player/kxpart4_player/xuv/kxplayer_d_ddd.h"
#include "battle/player/kxplayer/action/kxplayeractionid.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/cpu/kxhashedname.h"
#include "battle/player/param/kxmotionevent.h"
#include "battle/skill/kxgameobjectskill.h"
#include "cmn/kxgame.h"
#include "battle/player/roster/rosterduel.h"
#include "duelharness.h"
#include "effectfixture.h"
#include "kxgameobject.h"
#include "xuvfighterbuilder.h"

namespace xuvfighter {

using namespace testsupport;
using UC = kxPlayer_D_DDD_UnitController;

constexpr int32_t kStandIn = 2;
constexpr int32_t kCharge = 67, kWaitOrder = 68, kFireAtWill = 69, kVolley = 70, kSecondCharge = 71, kRecallMove = 72;

DuelFighterData XuvData() {
  DuelFighterData data = SyntheticDuelFighterData();
  data.roster = {kXuvFighterId};
  data.standInId = kStandIn;
  data.skills = true;
  return data;
}

void StartXuvDuel(DuelHarness& h, uint32_t seed, bool threaded) {
  rosterduel::StartFacingDuel(h, kXuvFighterId, kStandIn, seed, threaded);
}

class XuvFighter : public ::testing::Test {
 protected:
  XuvFighter() : data_(XuvData()), h_(60, &data_) { StartXuvDuel(h_, 7, false); }
  kxPlayer_D_DDD& Xuv() { return static_cast<kxPlayer_D_DDD&>(h_.Fighter(0)); }
  UC& Units() { return Xuv().Units(); }
  // Steps until `n` duel frames have passed.
  void DuelFrames(int32_t n) {
    for (int32_t i = 0; i < n;) {
      h_.Step();
      if (kxGame::IsEvenDuelFrame()) ++i;
    }
  }
  // A motion command as the fighter's animation gives it.
  void Command(const char* text, std::vector<int32_t> args = {}, const char* slot = "", const char* offset = "") {
    kxMotionEventRecord e{};
    std::snprintf(e.text, sizeof e.text, "%s", text);
    std::snprintf(e.text2, sizeof e.text2, "%s", slot);
    std::snprintf(e.text3, sizeof e.text3, "%s", offset);
    int32_t* words[5] = {&e.a0, &e.a1, &e.a2, &e.a3, &e.a4};
    for (size_t i = 0; i < args.size() && i < 5; ++i) *words[i] = args[i];
    Xuv().ExecMotionCommand(&e, nullptr);
  }
  int32_t LogicFrame() const { return h_.GetFrame() / 2; }
  // Pad rows from the next logic frame on.
  void Play(std::vector<PadRow> rows) {
    const int32_t from = LogicFrame() + 1;
    for (PadRow& r : rows) r.frame += from;
    h_.Pads().SetFrames(0, MakePadFrames(rows, 30));
  }
  // Starts action `id` at once.
  void Start(int32_t id) {
    Xuv().ChangeAction(id, 0);
    Xuv().GetActionManager().ApplyRequest();
  }
  std::vector<int32_t> Shown(int32_t first, int32_t last) {
    std::vector<int32_t> out;
    for (int32_t i = first; i <= last; ++i) out.push_back(Units().units[i].displayed);
    return out;
  }

  DuelFighterData data_;
  DuelHarness h_;
  ScopedEffectManager effects_{StillEffectFactories()};
};

TEST_F(XuvFighter, TheFactoryMakesTheArmyWithItsActionsAndDecorators) {
  kxPlayer_D_DDD& x = Xuv();
  EXPECT_STREQ(x.GetTypeInfo()->name, "kxPlayer_D_DDD");
  EXPECT_STREQ(x.GetTypeInfo()->parent->name, "kxPlayer");
  kxPlayerActionManager& m = x.GetActionManager();
  struct Case {
    int32_t id;
    const char* name;
  };
  const Case cases[] = {
      {112, "kxPlAct_D_DDD_Style"},
      {139, "kxPlAct_D_DDD_StyleRush_Start"},
      {124, "kxPlAct_SPMD_ConsumptionGauge"},
      {125, "kxPlAct_D_DDD_GHHA_L"},
      {kCharge, "kxPlAct_D_DDD_SPMD_ModeExecutability"},
      {kVolley, "kxPlAct_D_DDD_SPMD_Performer_Stand"},
      {kSecondCharge, "kxPlAct_D_DDD_SPMD_SkillFireLimit"},
      {kRecallMove, "kxPlAct_D_DDD_SPMD_StandAttackReset"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    kxPlayerActionCommand* action = m.GetAction(c.id);
    ASSERT_NE(action, nullptr);
    EXPECT_STREQ(action->GetTypeInfo()->name, c.name);
  }
  EXPECT_EQ(IsKindOf<kxPlAct_D_DDD_SupportEntry>(m.GetAction(157)), nullptr)
      << "the main fighter has no entry of its own";
  EXPECT_EQ(x.CreateSpmDecorator("Dddd04", nullptr, "spm_1", 6), nullptr);
  // In heli-tank mode the easy-beat chain is the fighter's own.
  x.unitMode = 1;
  x.ResetEasyBeat();
  int32_t id = 0, kind = 0, argument = 0;
  x.GetEasyBeatStep(&id, &kind, &argument);
  EXPECT_EQ(id, 50);
  EXPECT_EQ(x.heliTankChain[2].actionId, 70);
  EXPECT_EQ(x.heliTankChain[2].button, 7);
  x.GetEasyBeatStepAt(2, &id, &kind, &argument);
  EXPECT_EQ(id, 67) << "the player core's chain keeps the army's step";
  EXPECT_EQ(kind, 5);
  x.unitMode = 0;
}

// Every unit on its formation point: the offsets turned with the fighter's
// facing, the side axis mirrored with its model; helicopters at the
// fighter's height, the others on the ground.
void ExpectUnitsOnFormation(kxPlayer_D_DDD& x) {
  UC& u = x.Units();
  zokxVector3 forward = x.GetFacingTarget();
  forward.z = 0.0f;
  const float length = std::sqrt(forward.x * forward.x + forward.y * forward.y);
  forward = zokxVector3(forward.x / length, forward.y / length, 0.0f);
  // side = up x forward, mirrored with the model.
  zokxVector3 side(-forward.y, forward.x, 0.0f);
  if (x.GetModelFlip() != 0) side = zokxVector3(forward.y, -forward.x, 0.0f);
  const zokxVector3 at = x.GetPositionRef();
  for (int32_t i = 0; i < UC::kUnitCount; ++i) {
    SCOPED_TRACE(i);
    const zokxVector3 o = UC::FormationOffset(i);
    const zokxVector3& p = u.units[i].position;
    EXPECT_NEAR(p.x, at.x + forward.x * o.x + side.x * o.y, 1e-3f);
    EXPECT_NEAR(p.y, at.y + forward.y * o.x + side.y * o.y, 1e-3f);
    // Helicopters keep the fighter's height, the others the ground.
    EXPECT_NEAR(p.z, i >= 21 ? at.z : 0.0f, 1e-3f);
  }
}

TEST_F(XuvFighter, StandingStillEveryUnitSitsOnItsFormationPoint) {
  DuelFrames(40);
  kxPlayer_D_DDD& x = Xuv();
  UC& u = Units();
  ExpectUnitsOnFormation(x);
  // The army is out and each soldier has its object where it stands.
  EXPECT_EQ(u.groupState[UC::kSoldiers], UC::kFollow);
  for (int32_t i = 0; i < UC::kUnitCount; ++i) {
    SCOPED_TRACE(i);
    kxGameObjectSkill* object = u.FindUnitObject(i);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->GetPositionRef().x, u.units[i].position.x);
  }
  EXPECT_EQ(Shown(0, 17), std::vector<int32_t>(18, 1));
  EXPECT_EQ(Shown(18, 22), std::vector<int32_t>(5, 0));
}

// On the other side the fighter's model is flipped: the formation's side
// axis mirrors; lifted, the helicopters rise with it.
TEST(XuvFormation, FlippedOnTheOtherSideAndLiftedTheUnitsKeepTheirPoints) {
  const DuelFighterData data = XuvData();
  DuelHarness h(60, &data);
  ScopedEffectManager effects{StillEffectFactories()};
  rosterduel::StartFacingDuel(h, kStandIn, kXuvFighterId, 7, false);
  auto& x = static_cast<kxPlayer_D_DDD&>(h.Fighter(1));
  for (int32_t i = 0; i < 80; ++i) h.Step();
  EXPECT_NE(x.GetModelFlip(), static_cast<kxPlayer&>(h.Fighter(0)).GetModelFlip()) << "the sides face apart";
  ExpectUnitsOnFormation(x);
  // In the air the helicopters keep the fighter's height.
  zokxVector3 up = x.GetPositionRef();
  up.z += 120.0f;
  x.SetPosition(up);
  for (int32_t i = 0; i < 2; ++i) h.Step();
  const zokxVector3 at = x.GetPositionRef();
  ASSERT_GT(at.z, 1.0f);
  for (int32_t i = 0; i < UC::kUnitCount; ++i)
    EXPECT_NEAR(x.Units().units[i].position.z, i >= 21 ? at.z : 0.0f, 1e-3f) << i;
}

TEST_F(XuvFighter, OrdersHideWhatTheyNameAndDropUnitsOutsideTheirGroup) {
  DuelFrames(4);
  struct Case {
    const char* what;
    const char* command;
    std::vector<int32_t> args;
    std::vector<int32_t> shown;  // soldiers 0-17 after the order
    bool fired;                  // a new object replaced a unit
  };
  std::vector<int32_t> squad1Hidden(18, 1);
  for (int32_t i = 0; i < 6; ++i) squad1Hidden[i] = 0;
  const Case cases[] = {
      {"an order of the whole group hides squad 1 only", "ARMY_SET_ANM", {-1, 0}, squad1Hidden, true},
      {"a live check of all squads hides all 18",
       "ARMY_LIVE_CHECK",
       {-1, 0, 1, 1, 0},
       std::vector<int32_t>(18, 0),
       false},
      {"soldier 25 is no soldier: dropped", "ARMY_SET_ANM", {25, 0}, std::vector<int32_t>(18, 1), false},
      {"a delayed order waits", "ARMY_SET_ANM", {2, 5}, std::vector<int32_t>(18, 1), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Xuv().SetUnitMode(0, false);
    Units().ClearOrders();
    Units().ShowGroup(UC::kSoldiers);
    const int32_t before = Units().lastSkillId[UC::kSoldiers];
    Command(c.command, c.args, kXuvChargeSlot, "10 0 20");
    EXPECT_EQ(Shown(0, 17), c.shown);
    EXPECT_EQ(Units().lastSkillId[UC::kSoldiers] != before && c.fired, c.fired);
    if (c.fired) {
      EXPECT_EQ(Units().groupState[UC::kSoldiers], UC::kAttack);
    }
  }
  EXPECT_EQ(Units().orders[UC::kSoldiers].size(), 1u);
}

TEST_F(XuvFighter, DelaysCountDuelFramesBySpeedRateAndWaitAtRateZero) {
  DuelFrames(4);
  struct Case {
    float rate;
    int32_t framesQueued;  // still queued after this many duel frames
    int32_t framesFired;   // fired by then (0: never)
  };
  const Case cases[] = {{1.0f, 9, 10}, {0.5f, 19, 20}, {0.0f, 40, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rate);
    Units().ClearOrders();
    Xuv().SetSpeedRate(c.rate);
    Command("ARMY_SKILL", {3, 10}, kXuvChargeSlot);
    ASSERT_EQ(Units().orders[UC::kSoldiers].size(), 1u);
    DuelFrames(c.framesQueued);
    EXPECT_EQ(Units().orders[UC::kSoldiers].size(), 1u);
    if (c.framesFired > 0) {
      DuelFrames(c.framesFired - c.framesQueued);
      EXPECT_TRUE(Units().orders[UC::kSoldiers].empty());
    }
  }
  Units().ClearOrders();
  EXPECT_TRUE(Units().orders[UC::kSoldiers].empty()) << "the clear empties what never came due";
  Xuv().SetSpeedRate(1.0f);
  // Delay 0 fires in the same frame.
  Command("ARMY_SKILL", {3, 0}, kXuvChargeSlot);
  EXPECT_TRUE(Units().orders[UC::kSoldiers].empty());
}

// An order's delay stands still while the army is in a hit stop: it fires
// as many duel frames later as the stop held it, never during the stop.
TEST_F(XuvFighter, DelaysStandStillInAHitStop) {
  DuelFrames(4);
  Xuv().SetSpeedRate(1.0f);
  Units().ClearOrders();
  Command("ARMY_SKILL", {3, 10}, kXuvChargeSlot);
  ASSERT_EQ(Units().orders[UC::kSoldiers].size(), 1u);
  DuelFrames(3);
  Xuv().RequestFreezeA(12, true);
  int32_t frames = 3, stopped = 0, firedInStop = 0;
  while (!Units().orders[UC::kSoldiers].empty() && frames < 60) {
    h_.Step();
    if (!kxGame::IsEvenDuelFrame()) continue;
    ++frames;
    const bool inStop = Xuv().IsInHitStop() || Xuv().IsHitStopPending();
    stopped += inStop ? 1 : 0;
    firedInStop += inStop && Units().orders[UC::kSoldiers].empty() ? 1 : 0;
  }
  EXPECT_TRUE(Units().orders[UC::kSoldiers].empty());
  EXPECT_GT(stopped, 0) << "the hit stop held the army";
  EXPECT_EQ(firedInStop, 0);
  EXPECT_EQ(frames, 10 + stopped) << "fired the stop's length later than its delay";
}

TEST_F(XuvFighter, HeliTankModeStartsItsOwnAnimationsAndFallsBackToTheRequest) {
  kxPlayer_D_DDD& x = Xuv();
  struct Case {
    int32_t mode, wait, request, expected;
  };
  const Case cases[] = {
      {1, 1, 257, 463},
      {1, 0, 257, 266},
      {0, 0, 257, 257},
      {1, 0, 260, 269},
      // The wait order's 469 is not in the data: the request stays.
      {1, 1, 260, 260},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.request);
    x.unitMode = c.mode;
    x.orderWait = c.wait;
    EXPECT_EQ(x.GetMappedAnmId(c.request), c.expected);
    x.SetAnm(c.request, 1.0f, -1, 0, 0, 0, 0);
    EXPECT_EQ(x.GetCurrentAnmId(), c.expected);
  }
  x.orderWait = 0;
  x.unitMode = 0;
}

TEST_F(XuvFighter, TheStyleAndTheModeDecoratorRefuseByModeWaitAndGroups) {
  DuelFrames(4);
  kxPlayer_D_DDD& x = Xuv();
  kxPlayerActionManager& m = x.GetActionManager();
  auto* style = IsKindOf<kxPlAct_D_DDD_Style>(m.GetAction(112));
  ASSERT_NE(style, nullptr);
  struct Case {
    const char* what;
    int32_t mode, wait, tanks, soldiers;
    bool style;                      // the style may start
    bool charge, waitOrder, atWill;  // execType 1; 2 orderType 2; 2 orderType 3
  };
  const Case cases[] = {
      {"army mode", 0, 0, UC::kHidden, UC::kFollow, true, true, false, false},
      {"heli-tank mode", 1, 0, UC::kFollow, UC::kHidden, true, false, true, false},
      {"under the wait order", 1, 1, UC::kHoldReady, UC::kHidden, false, false, false, true},
      {"the soldiers leaving", 1, 0, UC::kFollow, UC::kLeave, false, false, true, false},
      {"the tanks coming back", 1, 0, UC::kRecall, UC::kHidden, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    x.unitMode = c.mode;
    x.orderWait = c.wait;
    Units().groupState[UC::kTanks] = c.tanks;
    Units().groupState[UC::kSoldiers] = c.soldiers;
    EXPECT_EQ(style->CanStart(1), c.style);
    auto executable = [&](int32_t id) {
      auto* d = IsKindOf<kxPlAct_D_DDD_SPMD_ModeExecutability>(m.GetAction(id));
      return d != nullptr && d->IsExecutable(5);
    };
    EXPECT_EQ(executable(kCharge), c.charge);
    EXPECT_EQ(executable(kWaitOrder), c.waitOrder);
    EXPECT_EQ(executable(kFireAtWill), c.atWill);
  }
  x.unitMode = 0;
  x.orderWait = 0;
  Units().groupState[UC::kTanks] = UC::kHidden;
  Units().groupState[UC::kSoldiers] = UC::kFollow;
  // In the air the style waits.
  x.SetGroundState(kxCharacterBase::kInAir);
  EXPECT_FALSE(style->CanStart(1));
}

TEST_F(XuvFighter, TheStyleSwitchPutsTheTanksWhereTheSoldiersStoodAndTheWaitEndsByItself) {
  DuelFrames(20);
  kxPlayer_D_DDD& x = Xuv();
  kxPlayerActionManager& m = x.GetActionManager();
  m.RequestAction(112, 0);
  m.ApplyRequest();
  EXPECT_EQ(x.unitMode, 1);
  DuelFrames(30);
  EXPECT_EQ(Units().groupState[UC::kTanks], UC::kFollow);
  EXPECT_EQ(Shown(0, 17), std::vector<int32_t>(18, 0));
  EXPECT_EQ(Shown(18, 22), std::vector<int32_t>(5, 1));
  // The wait order: the vehicles hold at the fighter's place and face the
  // opponent from there.
  Command("ORDER_WAIT");
  const zokxVector3 waitPoint = x.GetPositionRef();
  EXPECT_EQ(m.IsEnabled(112), 0);
  Command("TANK_SKILL", {0, 4}, kXuvShellSlot);
  DuelFrames(1);
  EXPECT_EQ(Units().groupState[UC::kTanks], UC::kHoldReady);
  const zokxVector3 enemy = h_.Fighter(1).GetPositionRef();
  zokxVector3 d(enemy.x - waitPoint.x, enemy.y - waitPoint.y, 0.0f);
  const float length = std::sqrt(d.x * d.x + d.y * d.y);
  EXPECT_NEAR(Units().units[18].direction.x, d.x / length, 1e-4f);
  EXPECT_NEAR(Units().units[18].direction.y, d.y / length, 1e-4f);
  // Once both held groups are done the wait ends: Recall, then Follow.
  Units().groupState[UC::kHelis] = UC::kHoldReady;
  bool recalled = false;
  for (int32_t i = 0; i < 60 && x.orderWait == 1; ++i) {
    h_.Step();
    recalled = recalled || Units().groupState[UC::kTanks] == UC::kRecall;
  }
  EXPECT_EQ(x.orderWait, 0);
  EXPECT_TRUE(recalled || Units().groupState[UC::kTanks] == UC::kRecall);
  DuelFrames(2);
  EXPECT_EQ(Units().groupState[UC::kTanks], UC::kFollow);
  EXPECT_EQ(Units().groupState[UC::kHelis], UC::kFollow);
  EXPECT_EQ(m.IsEnabled(112), 1);
}

TEST_F(XuvFighter, ComputerKeysAndConditionBitsFollowTheModeAndTheWait) {
  kxPlayer_D_DDD& x = Xuv();
  struct Case {
    int32_t mode, wait;
    const char* keys[2];
    uint32_t bits;
  };
  const Case cases[] = {
      {0, 0, {"M_ORDER_WAIT_OFF", "M_ARMY"}, 0x100u},
      {1, 0, {"M_ORDER_WAIT_OFF", "M_HELI_TANK"}, 0x200u},
      {1, 1, {"M_ORDER_WAIT_ON", "M_HELI_TANK"}, 0x600u},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bits);
    x.unitMode = c.mode;
    x.orderWait = c.wait;
    zokxVector<uint32_t> keys;
    x.EvalCpuCondition(&keys);
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0], kxHashedName(c.keys[0]).hash);
    EXPECT_EQ(keys[1], kxHashedName(c.keys[1]).hash);
    uint32_t flags = 0;
    x.GetConditionFlags(&flags);
    EXPECT_EQ(flags & 0x700u, c.bits);
  }
  x.unitMode = 0;
  x.orderWait = 0;
}

// A stand-rush press counts while at most three frames of input came after
// it ("standRushReserveTimeCount"): pressed before the tanks' volley opens
// the switch's cancel, it switches the units as the cancel opens.
TEST_F(XuvFighter, AStandRushPressCountsForThreeFramesOfInputAfterIt) {
  DuelFrames(20);
  kxPlayer_D_DDD& x = Xuv();
  kxPlayerActionManager& m = x.GetActionManager();
  const uint32_t rush = x.GetInput().GetButtonMask(kxPlAct_D_DDD_SPMD_Performer_Stand::kStandRushButton);
  ASSERT_NE(rush, 0u);
  struct Case {
    int32_t later;  // frames of input after the press when the cancel opens
    bool counts;
  };
  const Case cases[] = {{0, true}, {3, true}, {4, false}, {6, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.later);
    Start(kPlActNut);
    DuelFrames(2);
    x.SetGauge(x.GetGaugeMax());
    const int32_t mode = x.unitMode;
    Start(kVolley);
    ASSERT_EQ(m.GetCurrentId(), kVolley);
    // The press lasts one frame; the cancel opens on the volley's frame
    // kXuvRushWindowFrame, the press's own frame and `later` frames after.
    const int32_t press = kXuvRushWindowFrame - 2 - c.later;
    Play({{press, rush, {}}, {press + 1, 0, {}}});
    bool started = false;
    for (int32_t i = 0; i < 2 * (kXuvRushWindowFrame + 4) && !started; ++i) {
      h_.Step();
      started = m.GetCurrentId() == kxPlayer_D_DDD::kStyleRushActionId;
    }
    EXPECT_EQ(started, c.counts);
    EXPECT_EQ(x.unitMode != mode, c.counts);
    EXPECT_EQ(x.pendingStandRushInput, -1) << "the press is taken or dropped on its duel frame";
  }
}

// A move that turns the stand rush off ("disbaleStandRush") ignores the
// press in its control step; its input step still records it.
TEST_F(XuvFighter, AMoveWithoutStandRushStillRecordsThePressInItsInputStep) {
  DuelFrames(20);
  kxPlayer_D_DDD& x = Xuv();
  auto* volley = IsKindOf<kxPlAct_D_DDD_SPMD_Performer_Stand>(x.GetActionManager().GetAction(kVolley));
  ASSERT_NE(volley, nullptr);
  const uint32_t rush = x.GetInput().GetButtonMask(kxPlAct_D_DDD_SPMD_Performer_Stand::kStandRushButton);
  Start(kVolley);
  // Pressed before the volley's cancel opens: the press stays in the
  // history.
  Play({{0, rush, {}}, {1, 0, {}}});
  DuelFrames(2);
  ASSERT_EQ(x.GetActionManager().GetCurrentId(), kVolley);
  struct Case {
    int32_t disabled;
    bool fromInput;  // the input step (else the control step)
    bool records;
  };
  const Case cases[] = {{0, false, true}, {1, false, false}, {1, true, true}, {0, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "disabled " << c.disabled << " input step " << c.fromInput);
    volley->disableStandRush = c.disabled;
    x.SetPendingStandRushInput(-1);
    if (c.fromInput)
      volley->CtrlInput();
    else
      volley->Ctrl();
    EXPECT_EQ(x.pendingStandRushInput != -1, c.records);
  }
  volley->disableStandRush = 0;
}

// The army follows the player core's hooks: what puts the fighter out of
// play puts the army away (the battle's end every group) and drops its
// orders where the fighter can no longer give them; the round's fight ends
// the wait order.
TEST_F(XuvFighter, ThePlayerCoresHooksPutTheArmyAwayAndDropItsOrders) {
  DuelFrames(20);
  kxPlayer_D_DDD& x = Xuv();
  struct Case {
    const char* what;
    void (*hook)(kxPlayer_D_DDD&);
    bool shown;      // the active groups still shown
    bool queued;     // the queued order kept
    int32_t wait;    // the wait order after it (heli-tank rows)
    bool allHidden;  // every group in Hidden
  };
  const Case cases[] = {
      {"turning into a snail", [](kxPlayer_D_DDD& f) { f.BeginSnail(); }, false, false, 0, false},
      {"a lock", [](kxPlayer_D_DDD& f) { f.OnLockBegin(); }, false, false, 1, false},
      {"a throw without an escape", [](kxPlayer_D_DDD& f) { f.OnThrownBegin(); }, false, false, 1, false},
      {"an escape window closing unused", [](kxPlayer_D_DDD& f) { f.OnThrowContinue(); }, false, true, 1, false},
      {"the opponent's super attack", [](kxPlayer_D_DDD& f) { f.StartGhhaFollow(); }, false, true, 1, false},
      {"hidden by a direction", [](kxPlayer_D_DDD& f) { f.Hide(); }, false, true, 1, false},
      {"the fight begins", [](kxPlayer_D_DDD& f) { f.OnRoundFight(); }, true, true, 0, false},
      {"the battle's end", [](kxPlayer_D_DDD& f) { f.OnBattleEndScene(); }, false, true, 1, true},
      {"a lost situation finish", [](kxPlayer_D_DDD& f) { f.OnSituationFinishEnd(0); }, false, true, 1, true},
  };
  for (int32_t mode = 0; mode < 2; ++mode) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.what << " in mode " << mode);
      Start(kPlActNut);
      x.SetUnitMode(mode, false);
      Units().ClearOrders();
      if (mode == 1) x.SetOrderWait(1);
      const int32_t group = mode == 1 ? UC::kTanks : UC::kSoldiers;
      Command(mode == 1 ? "TANK_SKILL" : "ARMY_SKILL", {0, 30}, kXuvChargeSlot);
      ASSERT_EQ(Units().orders[group].size(), 1u);
      ASSERT_TRUE(x.AreUnitsShown());
      ASSERT_FALSE(x.IsThrowEscapeAllowed());
      c.hook(x);
      // Hidden groups lose their units in the next control step.
      if (c.allHidden) DuelFrames(1);
      EXPECT_EQ(x.AreUnitsShown(), c.shown);
      EXPECT_EQ(Units().orders[group].size(), c.queued ? 1u : 0u);
      if (mode == 1) {
        EXPECT_EQ(x.orderWait, c.wait);
      }
      for (int32_t g = 0; g < UC::kGroupCount && c.allHidden; ++g) {
        EXPECT_EQ(Units().groupState[g], UC::kHidden) << g;
      }
      x.SetOrderWait(0);
      x.Show();
    }
  }
  // Shown again by a direction: the army comes with the fighter.
  x.SetUnitMode(0, false);
  x.Hide();
  ASSERT_FALSE(x.AreUnitsShown());
  x.Show();
  EXPECT_TRUE(x.AreUnitsShown());
  // The fighter's own appearance brings the army only while a direction of
  // kind 1 runs.
  kxBattleDirectionManager::Create();
  for (const bool directing : {false, true}) {
    SCOPED_TRACE(directing);
    x.Disappear();
    ASSERT_FALSE(x.AreUnitsShown());
    if (directing) kxBattleDirectionManager::BeginDirection(0, 1);
    ASSERT_EQ(kxBattleDirectionManager::IsDirectionKind(1, -1), directing);
    x.Appear();
    EXPECT_EQ(x.AreUnitsShown(), directing);
    if (directing) kxBattleDirectionManager::EndDirection(1);
  }
  kxBattleDirectionManager::Destroy();
}

// Back in the neutral after a move of its own, a fighter whose army was put
// away brings the active groups out again; after a hit reaction it does
// not.
TEST_F(XuvFighter, TheNeutralBringsThePutAwayArmyBackAfterAMoveOfItsOwn) {
  DuelFrames(20);
  kxPlayer_D_DDD& x = Xuv();
  struct Case {
    int32_t mode;
    int32_t from;  // the action before the neutral
    bool shown;
  };
  const Case cases[] = {
      {0, kPlActStepFront, true},
      {1, kPlActStepFront, true},
      {0, kPlActDmgLock, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " from " << c.from);
    Start(kPlActNut);
    x.SetUnitMode(c.mode, false);
    Start(c.from);
    ASSERT_EQ(x.GetActionManager().GetCurrentId(), c.from);
    x.HideUnits();
    ASSERT_FALSE(x.AreUnitsShown());
    Start(kPlActNut);
    EXPECT_EQ(x.AreUnitsShown(), c.shown);
  }
}

// The heavy blows of the heli-tank mode come from the vehicles: the attack
// record's second body word is 1 (2 under the wait order) for its moves
// that are not light or medium attacks nor usable in both modes; a unit's
// shot carries the words of the move that ordered it.
TEST_F(XuvFighter, HeliTankMovesMarkTheirAttacksAsTheVehiclesOwn) {
  DuelFrames(20);
  kxPlayer_D_DDD& x = Xuv();
  struct Case {
    int32_t mode, wait, action;
    int32_t body;
  };
  const Case cases[] = {
      {0, 0, 51, 0}, {1, 0, 49, 0}, {1, 0, 50, 0}, {1, 0, 51, 1}, {1, 1, 51, 2}, {1, 1, kVolley, 1}, {1, 0, kVolley, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " wait " << c.wait << " action " << c.action);
    Start(kPlActNut);
    x.SetUnitMode(c.mode, false);
    x.orderWait = c.wait;
    Start(c.action);
    ASSERT_EQ(x.GetActionManager().GetCurrentId(), c.action);
    int32_t a = -1, b = -1;
    x.GetAttackBody(&a, &b);
    EXPECT_EQ(b, c.body);
    Units().ClearOrders();
    const int32_t before = Units().lastSkillId[UC::kTanks];
    Command("TANK_SET_ANM", {0, 0}, kXuvShellSlot);
    kxGameObjectSkill* shot =
        Units().lastSkillId[UC::kTanks] != before ? FindSkillObject(Units().lastSkillId[UC::kTanks]) : nullptr;
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->contextF, c.body) << "the shot carries the order's words";
    x.orderWait = 0;
  }
  // A move the data declares usable in both modes keeps the fighter's word.
  x.SetUnitMode(1, false);
  x.AddBothModeAction(kVolley);
  Start(kVolley);
  int32_t a = -1, b = -1;
  x.GetAttackBody(&a, &b);
  EXPECT_EQ(b, 0);
}

// Under the wait order the vehicles' shots fire as a support character's
// (they never start the rush clash); otherwise as the fighter's own.
TEST_F(XuvFighter, UnderTheWaitOrderTheUnitsShotsFireAsASupportCharacters) {
  DuelFrames(20);
  kxPlayer_D_DDD& x = Xuv();
  x.SetUnitMode(1, false);
  for (const int32_t wait : {0, 1, 0}) {
    SCOPED_TRACE(testing::Message() << "wait " << wait);
    x.orderWait = wait;
    EXPECT_EQ(x.IsSupportCharacter(), wait);
    Units().ClearOrders();
    const int32_t before = Units().lastSkillId[UC::kTanks];
    Command("TANK_SET_ANM", {0, 0}, kXuvShellSlot);
    ASSERT_NE(Units().lastSkillId[UC::kTanks], before) << "the shot is fired";
    const kxGameObjectSkill* shot = FindSkillObject(Units().lastSkillId[UC::kTanks]);
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->firedAsSupport, wait);
  }
}

// A duel of the army's charge, the switch to the vehicles and the wait
// order from `seed`, in a harness of its own; the checksum of every frame.
std::vector<uint32_t> RunXuvDuel(uint32_t seed, int32_t* modeAtEnd) {
  const DuelFighterData data = XuvData();
  DuelHarness h(60, &data);
  ScopedEffectManager effects{StillEffectFactories()};
  StartXuvDuel(h, seed, false);
  const uint32_t light = h.Fighter(0).GetInput().GetButtonMask(5);
  const std::vector<PadRow> rows = {
      {2, kPadDown, {}},  {3, kPadDown | kPadRight, {}}, {4, kPadRight | light, {}}, {6, 0, {}},
      {90, kPadDown, {}}, {91, kPadDown | kPadLeft, {}}, {92, kPadLeft | light, {}}, {94, 0, {}},
  };
  h.Pads().SetFrames(0, MakePadFrames(rows, 60));
  std::vector<uint32_t> sums;
  for (int32_t i = 0; i < 400; ++i) {
    // The switch to the vehicles between the two moves.
    if (i == 120) h.Fighter(0).GetActionManager().RequestAction(112, 0);
    h.Step();
    sums.push_back(h.Checksum());
  }
  *modeAtEnd = static_cast<const kxPlayer_D_DDD&>(h.Fighter(0)).unitMode;
  return sums;
}

TEST(XuvLockstep, ModeSwitchesAndOrdersReplayBitForBit) {
  int32_t mode = -1, modeAgain = -1;
  const std::vector<uint32_t> first = RunXuvDuel(31, &mode);
  EXPECT_EQ(mode, 1) << "the style switch came";
  const std::vector<uint32_t> again = RunXuvDuel(31, &modeAgain);
  ASSERT_EQ(first.size(), again.size());
  for (size_t i = 0; i < first.size(); ++i) ASSERT_EQ(first[i], again[i]) << "frame " << i;
}

}  // namespace xuvfighter
