#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "battle/player/kxcharacter_base/kxconstparamtable.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_damage.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_guard_nut.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer_stand/actioncommand/kxplact_dmg_blown_spin_stand.h"
#include "battle/player/kxplayer_stand/actioncommand/kxplact_dmg_downland_stand.h"
#include "battle/player/kxplayer_stand/actioncommand/kxplact_gaugecancel_stand.h"
#include "battle/player/kxplayer_stand/actioncommand/kxplact_guard_nut_stand.h"
#include "battle/player/kxplayer_stand/actioncommand/kxplact_nut_crouch_stand.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_provoke.h"
#include "battle/player/kxplayer_stand/actioncommand/kxplact_nut_stand.h"
#include "battle/player/kxplayer_stand/actioncommand/kxplact_provoke_stand.h"
#include "battle/player/kxplayer_stand/actioncommand/kxplact_quick_stand_on.h"
#include "battle/player/kxplayer_stand/actioncommand/kxplact_standrush_start.h"
#include "battle/player/kxplayer_stand/actioncommand/kxplact_style_stand.h"
#include "battle/player/kxplayer_stand/actioncommand/kxplact_throw_cancel_stand.h"
#include "battle/player/kxplayer_stand/actioncommand/kxplact_throw_stand.h"
#include "battle/player/kxplayer_stand/actioncommand/kxplact_unableattack_stand.h"
#include "constparambuilder.h"
#include "kxkernelmemory.h"
#include "standfixture.h"

namespace {

using testsupport::StandFixture;

void SetConstant(kxPlayer& p, const char* name, const char* value) {
  testsupport::ConstParamBuilder b("constParam");
  b.Add(name, value);
  const std::string text = b.Text();
  p.GetConstParam().MergeText(text.data(), text.size());
}

template <class A>
A Make(kxPlayer& p) {
  return A(&p, &p.GetActionManager(), "Test", 6);
}

TEST(StandActivation, TheQuickCallIsACancelOutOfANormalAttackOrMove) {
  struct Case {
    const char* name;
    int32_t current;
    int32_t standOut, rush;
    float gauge;
    bool accepted;
  };
  const Case cases[] = {
      {"from the light attack", 49, 0, 0, 100.0f, true},
      {"from the last normal move", 66, 0, 0, 100.0f, true},
      {"from the neutral", 1, 0, 0, 100.0f, false},
      {"from a special move", 70, 0, 0, 100.0f, false},
      {"with the Stand already out", 49, 1, 0, 100.0f, false},
      {"during stand rush", 49, 0, 1, 100.0f, false},
      {"without the gauge", 49, 0, 0, 49.0f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StandFixture f;
    f.Owner().standOut = c.standOut;
    f.Owner().standRush = c.rush;
    f.Owner().SetGauge(c.gauge);
    auto quick = Make<kxPlAct_Quick_Stand_On>(f.Owner());
    EXPECT_EQ(quick.CanStart(c.current), c.accepted);
  }
}

TEST(StandActivation, TheQuickCallCostsItsConstantFromItsFirstBeginOn) {
  StandFixture f;
  SetConstant(f.Owner(), "quickStandOnCsmGauge", "30");
  f.Owner().SetGauge(40.0f);
  auto quick = Make<kxPlAct_Quick_Stand_On>(f.Owner());
  EXPECT_FALSE(quick.CanStart(49)) << "50 until the first Begin";
  f.Owner().SetGauge(100.0f);
  quick.Begin(49, nullptr);
  EXPECT_FLOAT_EQ(f.Owner().GetGauge(), 70.0f);
  EXPECT_EQ(f.Owner().played, std::vector<int32_t>{535});
  EXPECT_EQ(f.Owner().standOut, 1);
  EXPECT_EQ(std::string(f.Stand().GetRequestedStandState().c_str()), "In");
  f.Owner().standOut = 0;
  f.Owner().SetGauge(40.0f);
  EXPECT_TRUE(quick.CanStart(49)) << "30 afterwards";
}

TEST(StandActivation, TheToggleSwitchesTheStandOnTheGroundOnly) {
  struct Case {
    const char* name;
    int32_t standOut;
    int32_t anm;
    const char* requested;
  };
  const Case cases[] = {{"the Stand out goes away", 1, 536, "Out"}, {"the Stand in comes out", 0, 535, "In"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StandFixture f;
    f.Owner().standOut = c.standOut;
    auto toggle = Make<kxPlAct_Style_Stand>(f.Owner());
    ASSERT_TRUE(toggle.CanStart(1));
    toggle.Begin(1, nullptr);
    EXPECT_EQ(f.Owner().played, std::vector<int32_t>{c.anm});
    EXPECT_EQ(f.Owner().standOut, 1 - c.standOut);
    EXPECT_EQ(std::string(f.Stand().GetRequestedStandState().c_str()), c.requested);
  }
  StandFixture air;
  air.Owner().SetGroundState(0);
  EXPECT_FALSE(Make<kxPlAct_Style_Stand>(air.Owner()).CanStart(1)) << "refused in the air";
}

TEST(StandActivation, StandRushIsRefusedWhileEitherFighterIsHeld) {
  struct Case {
    const char* name;
    int32_t own, ownPending, enemy, enemyPending;
    bool accepted;
  };
  const Case cases[] = {
      {"both free", 1, 0, 1, 0, true},
      {"thrown", 18, 0, 1, 0, false},
      {"about to be locked", 1, 38, 1, 0, false},
      {"the enemy in a cinematic", 1, 0, 126, 0, false},
      {"the enemy about to be thrown", 1, 0, 1, 18, false},
      {"leading a cinematic", 125, 0, 1, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StandFixture f;
    kxPlayer enemy;
    enemy.GetActionManager().SetOwner(&enemy);
    f.Owner().SetGauge(200.0f);
    f.Owner().SetEnemy(&enemy);
    f.Owner().GetActionManager().MakeRequestCurrent(kxPlayerActionRequest{c.own, 0, -1});
    if (c.ownPending != 0) {
      ASSERT_TRUE(f.Owner().GetActionManager().RequestAction(c.ownPending, 0));
    }
    enemy.GetActionManager().MakeRequestCurrent(kxPlayerActionRequest{c.enemy, 0, -1});
    if (c.enemyPending != 0) {
      kxPlayerActionManager& actions = enemy.GetActionManager();
      actions.RegisterAction(c.enemyPending, kxNew<kxPlAct_Damage>(&enemy, &actions, "Dmg", 7));
      ASSERT_TRUE(actions.RequestAction(c.enemyPending, 0));
    }
    auto rush = Make<kxPlAct_StandRush_Start>(f.Owner());
    EXPECT_EQ(rush.CanStart(c.own), c.accepted);
    f.Owner().SetEnemy(nullptr);
  }
}

TEST(StandActivation, StandRushCostsItsConstantOr100) {
  struct Case {
    const char* name;
    const char* constant;
    float cost;
  };
  const Case cases[] = {{"the fighter's constant", "40", 40.0f}, {"no constant", nullptr, 100.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StandFixture f;
    if (c.constant != nullptr) SetConstant(f.Owner(), "standRushGauge", c.constant);
    f.Owner().SetGauge(150.0f);
    auto rush = Make<kxPlAct_StandRush_Start>(f.Owner());
    rush.Begin(1, nullptr);
    EXPECT_FLOAT_EQ(f.Owner().GetGauge(), 150.0f - c.cost);
    EXPECT_EQ(f.Owner().standRush, 1);
    EXPECT_EQ(f.Stand().follow, 0);
    EXPECT_EQ(f.Stand().motionFollow, 0);
  }
}

TEST(StandActivation, AGaugeCancelBringsAnAttackingStandBackToItsIdle) {
  struct Case {
    const char* name;
    const char* state;
  };
  const Case cases[] = {{"attacking", "Atk"}, {"in a special move", "SpecialMove"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StandFixture f;
    f.Owner().standOut = 1;
    testsupport::TestStand& s = f.Stand();
    s.ChangeStandState(c.state);
    s.follow = s.motionFollow = 0;
    auto cancel = Make<kxPlAct_GaugeCancel_Stand>(f.Owner());
    cancel.Begin(49, nullptr);
    f.StepToEvenFrame();
    EXPECT_EQ(std::string(s.GetStandState().c_str()), "Nut");
    EXPECT_EQ(s.follow, 1);
    EXPECT_EQ(s.motionFollow, 1);
    EXPECT_EQ(s.GetActionManager().GetCurrentId(), 1);
  }
}

TEST(StandVariants, ATurnReFacesTheStand) {
  StandFixture f;
  testsupport::TestStand& s = f.Stand();
  auto nut = Make<kxPlAct_Nut_Stand>(f.Owner());
  int32_t before = s.facingUpdates;
  nut.OnEnterNut(zokxString("nut"));
  EXPECT_EQ(s.facingUpdates, before) << "re-entered from the idle itself";
  nut.OnEnterNut(zokxString("turn"));
  EXPECT_GT(s.facingUpdates, before) << "re-entered from the turn";
  nut.ChangeState("turn");
  before = s.facingUpdates;
  nut.End(3, nullptr);
  EXPECT_GT(s.facingUpdates, before) << "ended in the turn";
  auto crouch = Make<kxPlAct_Nut_Crouch_Stand>(f.Owner());
  before = s.facingUpdates;
  crouch.OnEnterNut(zokxString("turn"));
  EXPECT_GT(s.facingUpdates, before) << "the crouch re-entered from its turn";
}

TEST(StandVariants, TheIdleStandMirrorsItsStandOnLoop) {
  struct Case {
    const char* name;
    int32_t standOut;
    std::vector<int32_t> standAnms;
    std::vector<int32_t> played;
  };
  const Case cases[] = {
      {"the Stand-on loop", 1, {42, 52}, {52}},
      {"the plain loop when the Stand lacks the twin", 1, {42}, {42}},
      {"nothing the Stand lacks", 1, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StandFixture f;
    testsupport::TestStand& s = f.Stand();
    f.Owner().standOut = c.standOut;
    s.anmSet = true;
    s.anms = c.standAnms;
    s.anmEnded = true;
    s.ChangeStandState("Nut");
    auto nut = Make<kxPlAct_Nut_Stand>(f.Owner());
    nut.UpdateNut(0);
    EXPECT_EQ(s.played, c.played);
  }
}

TEST(StandVariants, GuardStanceAndTauntAreRefusedDuringStandRush) {
  StandFixture f;
  auto guard = Make<kxPlAct_Guard_Nut_Stand>(f.Owner());
  auto plainGuard = Make<kxPlAct_Guard_Nut>(f.Owner());
  auto taunt = Make<kxPlAct_Provoke_Stand>(f.Owner());
  auto plainTaunt = Make<kxPlAct_Provoke>(f.Owner());
  EXPECT_EQ(guard.CanStart(1), plainGuard.CanStart(1)) << "the common answer outside stand rush";
  EXPECT_TRUE(taunt.CanStart(1)) << "the common answer outside stand rush";
  EXPECT_EQ(taunt.CanStart(1), plainTaunt.CanStart(1));
  f.Owner().standRush = 1;
  EXPECT_FALSE(guard.CanStart(1));
  EXPECT_FALSE(taunt.CanStart(1));
}

TEST(StandVariants, AStandLackingTheTauntIsWithdrawnForIt) {
  struct Case {
    const char* name;
    std::vector<int32_t> standAnms;
    bool withdrawn;
  };
  const Case cases[] = {{"the Stand lacks the taunt", {}, true}, {"the Stand has it", {546}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StandFixture f;
    f.Owner().StandOnAtOnce(0);
    f.Stand().anmSet = true;
    f.Stand().anms = c.standAnms;
    auto taunt = Make<kxPlAct_Provoke_Stand>(f.Owner());
    taunt.Begin(1, nullptr);
    EXPECT_EQ(f.Owner().IsStandWithdrawn(), c.withdrawn);
    taunt.End(1, nullptr);
    EXPECT_FALSE(f.Owner().IsStandWithdrawn()) << "shown again at the end";
    EXPECT_EQ(f.Owner().standOut, 1);
  }
}

TEST(StandVariants, ASealedReactionBreaksTheStandOffAtOnce) {
  struct Case {
    const char* name;
    int32_t standOut;
    const char* state;
    const char* after;
  };
  const Case cases[] = {
      {"a special move ends at once", 1, "SpecialMove", "Nut"},
      {"an attack ends at once", 1, "Atk", "Nut"},
      {"a Stand in idle stays", 1, "Nut", "Nut"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StandFixture f;
    f.Owner().standOut = c.standOut;
    f.Stand().ChangeStandState(c.state);
    auto sealed = Make<kxPlAct_UnableAttack_Stand>(f.Owner());
    sealed.Begin(49, nullptr);
    EXPECT_EQ(std::string(f.Stand().GetStandState().c_str()), c.after);
  }
}

TEST(StandVariants, ADownLandingTurnsTheStandOffOnce) {
  struct Case {
    const char* name;
    int32_t lyingAtBegin;
    int32_t standOutAfter;
  };
  const Case cases[] = {{"lands and lies down", 0, 0}, {"already lying", 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StandFixture f;
    f.Owner().StandOnAtOnce(0);
    f.Owner().SetDownKind(c.lyingAtBegin != 0 ? 2 : 0);
    auto land = Make<kxPlAct_Dmg_DownLand_Stand>(f.Owner());
    land.Begin(20, nullptr);
    f.Owner().SetDownKind(2);
    land.Ctrl();
    EXPECT_EQ(f.Owner().standOut, c.standOutAfter);
    // Called out again during the same landing, the Stand stays.
    f.Owner().standOut = 1;
    land.End(1, nullptr);
    EXPECT_EQ(f.Owner().standOut, 1);
  }
}

TEST(StandVariants, TheEndOfASpinWithdrawsTheStandOut) {
  StandFixture f;
  f.Owner().StandOnAtOnce(0);
  auto spin = Make<kxPlAct_Dmg_Blown_Spin_Stand>(f.Owner());
  spin.End(19, nullptr);
  EXPECT_TRUE(f.Owner().IsStandWithdrawn());
  EXPECT_EQ(f.Owner().standOut, 1) << "withdrawn, still out";
}

TEST(StandVariants, AStandLackingTheGrabHidesForTheThrowAndItsEscape) {
  struct Case {
    const char* name;
    std::vector<int32_t> standAnms;
    bool escaped;
    bool withdrawnDuring, withdrawnAfterThrow;
  };
  const Case cases[] = {
      {"the Stand lacks the grab", {}, false, true, false},
      {"the Stand lacks the grab, the throw is escaped", {}, true, true, true},
      {"the Stand has the grab", {282, 289}, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StandFixture f;
    f.Owner().StandOnAtOnce(0);
    f.Stand().anmSet = true;
    f.Stand().anms = c.standAnms;
    auto grab = Make<kxPlAct_Throw_Stand>(f.Owner());
    grab.Begin(1, nullptr);
    EXPECT_EQ(f.Owner().IsStandWithdrawn(), c.withdrawnDuring);
    grab.End(c.escaped ? 128 : 1, nullptr);
    EXPECT_EQ(f.Owner().IsStandWithdrawn(), c.withdrawnAfterThrow);
    if (!c.escaped) continue;
    auto escape = Make<kxPlAct_Throw_Cancel_Stand>(f.Owner());
    escape.Begin(127, &grab);
    EXPECT_TRUE(f.Owner().IsStandWithdrawn()) << "hidden until the escape ends";
    escape.End(1, nullptr);
    EXPECT_FALSE(f.Owner().IsStandWithdrawn());
    EXPECT_EQ(f.Owner().standOut, 1);
  }
}

}  // namespace
