#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "../member/memberfixture.h"
#include "../stand/standfixture.h"
#include "battle/player/kxgameobjdraw.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_damage.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_blown.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_gaugecancell.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_none.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer_stand/actioncommand/kxplact_nut_crouch_stand.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_consumptiongauge.h"
#include "battle/player/kxplayer_team/actioncommand/kxplact_ghha_f_teamstyle.h"
#include "battle/player/kxplayer_team/actioncommand/kxplact_ghha_l_teamstyle.h"
#include "battle/player/kxplayer_team/actioncommand/kxplact_ghha_s_teamstyle.h"
#include "battle/player/kxplayer_team/actioncommand/kxplact_just_guard_teamstyle.h"
#include "battle/player/kxplayer_team/actioncommand/kxplact_land_teamstyle.h"
#include "battle/player/kxplayer_team/actioncommand/kxplact_nut_teamstyle.h"
#include "battle/player/kxplayer_team/actioncommand/kxplact_quick_stand_on_teamstyle.h"
#include "battle/player/kxplayer_team/actioncommand/kxplact_spmd_executability_member.h"
#include "battle/player/kxplayer_team/actioncommand/kxplact_style_memberchange.h"
#include "battle/player/kxplayer_team/actioncommand/kxplact_stylish_guard_teamstyle.h"
#include "constparambuilder.h"
#include "cmn/kxgameutil.h"
#include "kxeventmanager.h"
#include "kxkernelmemory.h"
#include "render/kxcmncameratable.h"
#include "render/kxcmnscreenmanager.h"

namespace {

using testsupport::ConstParamBuilder;
using testsupport::MemberFixture;
using testsupport::StandEvent;
using testsupport::TestMember;
using testsupport::TestMemberOwner;

// A hit reaction that does nothing of its own.
class TestDamage : public kxPlAct_Damage {
 public:
  using kxPlAct_Damage::kxPlAct_Damage;
  void Begin(int32_t, kxPlayerActionCommand*) override {}
  void End(int32_t, kxPlayerActionCommand*) override {}
  bool Ctrl() override { return true; }
};

class TestBlown : public kxPlAct_Dmg_Blown {
 public:
  using kxPlAct_Dmg_Blown::kxPlAct_Dmg_Blown;
  void Begin(int32_t, kxPlayerActionCommand*) override {}
  void End(int32_t, kxPlayerActionCommand*) override {}
  bool Ctrl() override { return true; }
};

// A special move that may always start.
class AlwaysMove : public kxPlAct_SpecialMove {
 public:
  using kxPlAct_SpecialMove::kxPlAct_SpecialMove;
  bool IsExecutable(int32_t) override { return true; }
};

enum class Reaction { kNone, kDamage, kBlown };

// Makes `id` the owner's current action: a plain one, a hit reaction or a
// blow-away.
void ActAs(kxPlayer& p, int32_t id, Reaction reaction) {
  kxPlayerActionManager& actions = p.GetActionManager();
  kxPlayerActionCommand* action = nullptr;
  if (reaction == Reaction::kDamage)
    action = kxNew<TestDamage>(&p, &actions, "hit", 7);
  else if (reaction == Reaction::kBlown)
    action = kxNew<TestBlown>(&p, &actions, "blown", 7);
  else
    action = kxNew<kxPlAct_None>(&p, &actions, "plain", 7);
  ASSERT_TRUE(actions.RegisterAction(id, action));
  actions.MakeRequestCurrent(kxPlayerActionRequest{id, 0, -1});
  ASSERT_EQ(actions.GetCurrentId(), id);
}

void SetConstant(kxPlayer& p, const char* name, const char* value) {
  ConstParamBuilder b("constParam");
  b.Add(name, value);
  const std::string text = b.Text();
  p.GetConstParam().MergeText(text.data(), text.size());
}

TEST(TeamStyle, TheCompanionCountsAsOutWhileSetUpWhateverTheStandMode) {
  struct Case {
    const char* name;
    void (*act)(TestMemberOwner&);
    bool out;
  };
  const Case cases[] = {
      {"after set-up", [](TestMemberOwner&) {}, true},
      {"after StandOff", [](TestMemberOwner& o) { o.StandOff(); }, true},
      {"after StandOffAtOnce", [](TestMemberOwner& o) { o.StandOffAtOnce(0); }, true},
      {"after the mode words cleared", [](TestMemberOwner& o) { o.ClearStandModes(); }, true},
      {"no companion", [](TestMemberOwner& o) { o.SetStandCharacter(nullptr, 1); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemberFixture f;
    c.act(f.Owner());
    EXPECT_EQ(f.Owner().IsStandOut(), c.out);
    // The owner lets go of its member as it goes.
    f.Owner().SetStandCharacter(&f.Member(), 7);
  }
  // The Stand style itself reads its mode word.
  testsupport::StandFixture s;
  s.Owner().standOut = 1;
  s.Owner().StandOff();
  EXPECT_FALSE(s.Owner().IsStandOut());
}

TEST(TeamStyle, AHitOnTheFighterMakesTheMemberFlinchUnlessItIsBusy) {
  struct Case {
    const char* name;
    const char* memberState;
    int32_t actionId;
    Reaction reaction;
    const char* after;
    int32_t rehit;
    int32_t blown;
  };
  const Case cases[] = {
      {"idle member flinches", "Nut", 13, Reaction::kDamage, "DmgOwner", 0, 0},
      {"a further hit marks a re-hit", "DmgOwner", 13, Reaction::kDamage, "DmgOwner", 1, 0},
      {"blown away: the member walks back after", "Nut", 24, Reaction::kBlown, "DmgOwner", 1, 1},
      {"member hit itself: plain reaction", "Dmg", 13, Reaction::kDamage, "Dmg", 0, 0},
      {"member hit itself: thrown", "Dmg", 18, Reaction::kDamage, "DmgOwner", 0, 0},
      {"member hit itself: locked", "Dmg", 38, Reaction::kDamage, "DmgOwner", 0, 0},
      {"member hit itself: super-attack follower", "Dmg", 126, Reaction::kDamage, "DmgOwner", 0, 0},
      {"member in a special move", "SpecialMove", 13, Reaction::kDamage, "SpecialMove", 0, 0},
      {"member away", "NoDisp", 38, Reaction::kDamage, "NoDisp", 0, 0},
      {"no hit reaction", "Nut", 13, Reaction::kNone, "Nut", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemberFixture f;
    TestMember& m = f.Member();
    ASSERT_TRUE(m.ChangeStandState(c.memberState));
    ActAs(f.Owner(), c.actionId, c.reaction);
    f.Owner().ApplyTeamDamageRule();
    EXPECT_EQ(f.State(), c.after);
    EXPECT_EQ(m.extraHitCount, c.rehit);
    EXPECT_EQ(m.returnAfterDamage, c.blown);
  }
}

TEST(TeamStyle, TheCompanionsDisappearanceEventIsIgnoredWhileTheFighterIsHit) {
  constexpr int32_t kAnmDmgRush = 240;
  struct Case {
    const char* name;
    int32_t actionId;
    Reaction reaction;
    int32_t anmId;
    const char* event;
    bool takesEffect;
  };
  const Case cases[] = {
      {"idle", 1, Reaction::kNone, 41, "ME_STAND_DISAPPEARANCE", true},
      {"rush flinch animation", 1, Reaction::kNone, kAnmDmgRush, "ME_STAND_DISAPPEARANCE", false},
      {"getting up", 45, Reaction::kNone, 41, "ME_STAND_DISAPPEARANCE", false},
      {"hit reaction", 13, Reaction::kDamage, 41, "ME_STAND_DISAPPEARANCE", false},
      {"locked", 38, Reaction::kNone, 41, "ME_STAND_DISAPPEARANCE", false},
      // The appearance event is only held back by the hit reactions.
      {"appearance while getting up", 45, Reaction::kNone, 41, "ME_STAND_APPEARANCE", true},
      {"appearance while hit", 13, Reaction::kDamage, 41, "ME_STAND_APPEARANCE", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemberFixture f;
    TestMemberOwner& o = f.Owner();
    TestMember& m = f.Member();
    ActAs(o, c.actionId, c.reaction);
    o.anmId = c.anmId;
    const bool appearance = std::string(c.event) == "ME_STAND_APPEARANCE";
    // The second argument makes both a withdrawal for the moment.
    const kxMotionEventRecord e = StandEvent(c.event, {0, 1});
    if (appearance) {
      m.SetComeOutEnabled(1);
      o.OnME_STAND_APPEARANCE(&e, nullptr);
    } else {
      o.OnME_STAND_DISAPPEARANCE(&e, nullptr);
    }
    // Withdrawn by the disappearance, out again by the appearance.
    EXPECT_EQ(m.comeOutEnabled != 0, appearance != c.takesEffect);
  }
}

TEST(TeamStyle, AMemberDecoratedMoveNeedsTheMemberIdleNearItsHome) {
  struct Case {
    const char* name;
    const char* reach;  // "MemberSPMExecutabilityDist"; null: missing
    bool support;
    const char* state;
    zokxVector3 offset;  // from the member's home
    bool executable;
  };
  const Case cases[] = {
      {"at home", "50", false, "Nut", {0.0f, 0.0f, 0.0f}, true},
      {"within reach", "50", false, "Nut", {30.0f, 40.0f, 0.0f}, true},
      {"just beyond reach", "50", false, "Nut", {30.0f, 40.5f, 0.0f}, false},
      {"height does not count", "50", false, "Nut", {0.0f, 0.0f, 200.0f}, true},
      {"no reach given: only at home", nullptr, false, "Nut", {1.0f, 0.0f, 0.0f}, false},
      {"not idle", "50", false, "Atk", {0.0f, 0.0f, 0.0f}, false},
      {"support fighter: anywhere", "50", true, "Atk", {500.0f, 0.0f, 0.0f}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemberFixture f(0, c.support);
    TestMemberOwner& o = f.Owner();
    TestMember& m = f.Member();
    if (c.reach != nullptr) SetConstant(o, "MemberSPMExecutabilityDist", c.reach);
    ASSERT_TRUE(m.ChangeStandState(c.state));
    zokxVector3 home(0.0f, 0.0f, 0.0f);
    m.GetFollowPosition(&home);
    m.SetPosition(zokxVector3(home.x + c.offset.x, home.y + c.offset.y, home.z + c.offset.z));
    auto* inner = kxNew<AlwaysMove>(&o, &o.GetActionManager(), "inner", 6);
    kxPlAct_SpecialMove* move = o.CreateSpmDecorator("memberExecutability", inner, "move", 6);
    ASSERT_NE(IsKindOf<kxPlAct_SPMD_Executability_Member>(move), nullptr);
    EXPECT_EQ(move->IsExecutable(7), c.executable);
    // The member change asks the same of the member (the owner stands).
    kxPlAct_Style_MemberChange change(&o, &o.GetActionManager(), "Style", 6);
    EXPECT_EQ(change.CanStart(1), c.executable);
    kxDelete(move);
  }
}

TEST(TeamStyle, ItsActionTableLeavesTheStandStylesOtherActionsCommon) {
  const int32_t common[] = {2, 19, 29, 127, 128, 129, 133, 139, 144, 149, 150};
  {
    MemberFixture f;
    TestMemberOwner& o = f.Owner();
    kxPlayerActionManager& actions = o.GetActionManager();
    // Stand-in common actions under every id the Stand style would replace.
    for (int32_t id : common) ASSERT_TRUE(actions.RegisterAction(id, kxNew<kxPlAct_None>(&o, &actions, "common", 6)));
    std::vector<kxPlayerActionCommand*> before;
    for (int32_t id : common) before.push_back(actions.GetAction(id));
    o.RegisterActions(&f.Frame().Fighter(1));
    for (size_t i = 0; i < before.size(); ++i) {
      SCOPED_TRACE(common[i]);
      EXPECT_EQ(actions.GetAction(common[i]), before[i]);
    }
    EXPECT_NE(IsKindOf<kxPlAct_Nut_TeamStyle>(actions.GetAction(1)), nullptr);
    EXPECT_NE(IsKindOf<kxPlAct_Land_TeamStyle>(actions.GetAction(12)), nullptr);
    EXPECT_NE(IsKindOf<kxPlAct_Style_MemberChange>(actions.GetAction(112)), nullptr);
    EXPECT_NE(IsKindOf<kxPlAct_Just_Guard_TeamStyle>(actions.GetAction(136)), nullptr);
    EXPECT_NE(IsKindOf<kxPlAct_Stylish_Guard_TeamStyle>(actions.GetAction(138)), nullptr);
    EXPECT_NE(IsKindOf<kxPlAct_Quick_Stand_On_TeamStyle>(actions.GetAction(140)), nullptr);
    EXPECT_NE(IsKindOf<kxPlAct_GaugeCancell>(actions.GetAction(141)), nullptr);
    // The super attack: the team start inside its 200 gauge cost.
    auto* gauge = IsKindOf<kxPlAct_SPMD_ConsumptionGauge>(actions.GetAction(124));
    ASSERT_NE(gauge, nullptr);
    EXPECT_FLOAT_EQ(gauge->startConsumption, 200.0f);
    EXPECT_NE(IsKindOf<kxPlAct_GHHA_S_TeamStyle>(gauge->GetInner()), nullptr);
    EXPECT_NE(IsKindOf<kxPlAct_GHHA_L_TeamStyle>(actions.GetAction(125)), nullptr);
    EXPECT_NE(IsKindOf<kxPlAct_GHHA_F_TeamStyle>(actions.GetAction(126)), nullptr);
  }
  // The Stand style's own table does replace them (one duel at a time).
  testsupport::StandFixture s;
  s.Owner().RegisterActions(&s.Frame().Fighter(1));
  EXPECT_NE(IsKindOf<kxPlAct_Nut_Crouch_Stand>(s.Owner().GetActionManager().GetAction(2)), nullptr);
}

kxEventRecord HealthEvent(const char* name, int32_t side, int32_t condition) {
  kxEventRecord e{};
  e.nameHash = kxEventNameHash(name);
  e.argCount = 2;
  e.args[0] = kxEventArg{0, static_cast<uint32_t>(side)};
  e.args[1] = kxEventArg{0, static_cast<uint32_t>(condition)};
  return e;
}

TEST(TeamStyle, TheEndOfConditionThirtyOneLetsTheCompanionOutAndCallsAHiddenOneBack) {
  struct Case {
    const char* name;
    int32_t side;
    int32_t condition;
    bool hidden;
    bool ended;
  };
  const Case cases[] = {
      {"own side, condition 31", 0, 31, false, true},
      {"the other side's", 1, 31, false, false},
      {"another condition", 0, 30, false, false},
      {"own side, condition 31, the companion hidden", 0, 31, true, true},
      {"the other side's, the companion hidden", 1, 31, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemberFixture f;
    TestMemberOwner& o = f.Owner();
    TestMember& m = f.Member();
    m.ChangeStandState("Nut");
    if (c.hidden) {
      m.HideStand(0);
      ASSERT_EQ(m.GetModel()->visible, 0);
    }
    const kxEventRecord begin = HealthEvent("BeginHealth", c.side, c.condition);
    o.OnEvent(&begin);
    EXPECT_EQ(o.cond31Active, c.ended ? 1 : 0);
    const kxEventRecord end = HealthEvent("EndHealth", c.side, c.condition);
    o.OnEvent(&end);
    EXPECT_EQ(o.cond31Active, 0);
    EXPECT_EQ(o.cond31Ended, c.ended ? 1 : 0);
    kxPlAct_Nut_TeamStyle nut(&o, &o.GetActionManager(), "Nut", 1);
    nut.Ctrl();
    EXPECT_EQ(o.cond31Ended, 0);
    if (!c.hidden) {
      EXPECT_EQ(m.comeOutEnabled, c.ended ? 1 : 0);
      continue;
    }
    EXPECT_EQ(m.GetModel()->visible != 0, c.ended) << "a hidden companion is called back";
    EXPECT_EQ(m.comeOutEnabled, 0);
    EXPECT_EQ(m.GetRequestedStandState() == "In", c.ended);
  }
}

TEST(TeamStyle, TheCompanionStaysAwayAfterTheEnemysSuperAttackUnlessItStoppedTime) {
  struct Case {
    const char* name;
    const char* execType;  // the enemy's "GhaExecType_Time"; null: missing
    int32_t enemyChara;
    int32_t withdrawn;
  };
  const Case cases[] = {
      {"plain super attack", "0", 3, 1},
      {"no parameter", nullptr, 3, 1},
      {"time-stopping super attack", "1", 3, 0},
      {"character 41", "0", 41, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemberFixture f;
    kxPlayer& enemy = f.Frame().Fighter(1);
    if (c.execType != nullptr) SetConstant(enemy, "GhaExecType_Time", c.execType);
    enemy.SetCharaId(c.enemyChara);
    f.Owner().enemy = &enemy;
    f.Owner().OnGhaReleased();
    EXPECT_EQ(f.Member().comeOutEnabled, c.withdrawn);
  }
}

TEST(TeamStyle, LocksThrowsAndTheForcedDownPutTheCompanionAway) {
  struct Case {
    const char* name;
    void (*act)(TestMemberOwner&);
    int32_t withdrawn;
    int32_t lockFlag;
  };
  const Case cases[] = {
      {"locked", [](TestMemberOwner& o) { o.OnLockBegin(); }, 1, 1},
      {"thrown: away later, by the camera", [](TestMemberOwner& o) { o.OnThrownBegin(); }, 0, 1},
      // The move reset clears the withdrawn mark as well.
      {"locked, then the moves reset", [](TestMemberOwner& o) { o.OnLockBegin(), o.ResetMoveState(); }, 0, 0},
      {"forced down", [](TestMemberOwner& o) { o.StartDeadDuelDownLand(); }, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemberFixture f;
    c.act(f.Owner());
    EXPECT_EQ(f.Member().comeOutEnabled, c.withdrawn);
    EXPECT_EQ(f.Owner().lockFlag, c.lockFlag);
  }
}

TEST(TeamStyle, AThrowPutsTheCompanionAwayOnceTheCameraLeavesTheDuelViews) {
  struct Case {
    const char* name;
    bool thrown;
    uint32_t cameraKind;
    int32_t withdrawn;
    int32_t lockFlag;
  };
  const Case cases[] = {
      {"duel view", true, 0, 0, 1},
      {"the other duel view", true, 7, 0, 1},
      {"a throw's own camera", true, 3, 1, 0},
      {"not thrown", false, 3, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemberFixture f;
    kxCmnScreenManager screens;
    screens.Create(1);
    SetGameScreenManager(&screens);
    screens.GetCameraTable(0)->current = c.cameraKind;
    if (c.thrown) f.Owner().OnThrownBegin();
    f.Owner().PostCtrlCameraAfter();
    EXPECT_EQ(f.Member().comeOutEnabled, c.withdrawn);
    EXPECT_EQ(f.Owner().lockFlag, c.lockFlag);
    SetGameScreenManager(nullptr);
    screens.Destroy();
  }
}

TEST(TeamStyle, FreedFromAThrowTheCompanionComesBackOrEndsItsPose) {
  constexpr int32_t kSpecial02 = 466, kSpecial03 = 469;
  struct Case {
    const char* name;
    int32_t withdrawn;
    int32_t cond31;
    int32_t memberAnm;
    int32_t withdrawnAfter;
    int32_t anmAfter;
  };
  const Case cases[] = {
      {"withdrawn: comes back", 1, 0, 41, 0, 41},
      {"withdrawn under condition 31: stays away", 1, 1, 41, 1, 41},
      {"out in its special pose: ends it", 0, 0, kSpecial02, 0, kSpecial03},
      {"out otherwise: nothing", 0, 0, 41, 0, 41},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemberFixture f;
    TestMemberOwner& o = f.Owner();
    TestMember& m = f.Member();
    m.SetComeOutEnabled(c.withdrawn);
    m.anmId = c.memberAnm;
    o.cond31Active = c.cond31;
    o.lockFlag = 1;
    o.OnCatchNext();
    EXPECT_EQ(o.lockFlag, 0);
    EXPECT_EQ(m.comeOutEnabled, c.withdrawnAfter);
    EXPECT_EQ(m.anmId, c.anmAfter);
  }
}

TEST(TeamStyle, TheIdlePoseTurnsTheMemberWithItsFighter) {
  MemberFixture f;
  TestMemberOwner& o = f.Owner();
  TestMember& m = f.Member();
  m.SetFacingSide(o.GetFacing() == 0 ? 1 : 0);
  o.StartBaseNeutralAnimation();
  EXPECT_EQ(m.GetFacing(), o.GetFacing());
  EXPECT_EQ(o.neutralAnmFlags[0], 1);
  EXPECT_EQ(m.neutralAnmFlags[0], 1);
  EXPECT_EQ(m.neutralAnmFlags[1], 1);
}

TEST(TeamStyle, ANewRoundBringsTheMemberBackToItsIdle) {
  MemberFixture f;
  TestMemberOwner& o = f.Owner();
  TestMember& m = f.Member();
  o.OnLockBegin();
  ASSERT_TRUE(m.ChangeStandState("Dmg"));
  ASSERT_EQ(m.comeOutEnabled, 1);
  o.ResetStatusForRound();
  EXPECT_EQ(o.lockFlag, 0);
  EXPECT_EQ(m.comeOutEnabled, 0);
  EXPECT_EQ(f.State(), "Nut");
  EXPECT_EQ(m.GetFacing(), o.GetFacing());
}

TEST(TeamStyle, TheQuickMemberChangePaysItsCostAndSwapsTheMembers) {
  struct Case {
    const char* name;
    int32_t currentId;
    float gauge;
    const char* cost;  // "quickStandOnCsmGauge"; null: missing
    bool starts;
    float gaugeAfter;
  };
  const Case cases[] = {
      {"out of a normal attack", 49, 100.0f, nullptr, true, 50.0f},
      {"out of a normal move", 66, 100.0f, "30", true, 70.0f},
      {"the first start asks for 100", 49, 99.0f, nullptr, false, 99.0f},
      {"not out of the neutral", 1, 100.0f, nullptr, false, 100.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemberFixture f(0, false, true);
    TestMemberOwner& o = f.Owner();
    if (c.cost != nullptr) SetConstant(o, "quickStandOnCsmGauge", c.cost);
    o.SetGauge(c.gauge);
    kxPlAct_Quick_Stand_On_TeamStyle quick(&o, &o.GetActionManager(), "QuickStand", 6);
    ASSERT_EQ(quick.CanStart(c.currentId), c.starts);
    if (c.starts) quick.Begin(c.currentId, nullptr);
    EXPECT_FLOAT_EQ(o.GetGauge(), c.gaugeAfter);
    EXPECT_EQ(o.GetStandCharacter(), c.starts ? &f.Second() : &f.Member());
  }
}

TEST(TeamStyle, ASuperAttackHidesTheCompanionWithoutTouchingItsFollowOrTheSavedMode) {
  MemberFixture f;
  TestMemberOwner& o = f.Owner();
  TestMember& m = f.Member();
  m.follow = 1;
  o.savedStandOut = 0;
  o.standOut = 1;
  o.HideStandForSuperAttack();
  EXPECT_EQ(m.follow, 1);
  EXPECT_EQ(o.savedStandOut, 0);
  EXPECT_EQ(o.standOut, 0);
  // The companion comes back whatever the saved mode said.
  o.RestoreStandAfterSuperAttack();
  EXPECT_EQ(o.standOut, 1);
}

TEST(TeamStyle, AMemberOutsideItsSpecialMovesKeepsItsBodyApart) {
  struct Case {
    const char* name;
    const char* state;
    int32_t separateWord;
    bool separate;
  };
  const Case cases[] = {
      {"idle member", "Nut", 0, true},
      {"member in a special move", "SpecialMove", 0, false},
      {"member in a special move, word set", "SpecialMove", 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemberFixture f;
    ASSERT_TRUE(f.Member().ChangeStandState(c.state));
    f.Owner().bodyHitSeparate = c.separateWord;
    EXPECT_EQ(f.Owner().IsBodyHitSeparate(), c.separate);
  }
}

TEST(TeamStyle, TheCompanionsAreDrawnOnlyWithTheFightersModel) {
  struct Case {
    const char* name;
    bool ownerShown;
    int32_t standHidden;
    int32_t secondDraws;
  };
  const Case cases[] = {
      {"fighter shown", true, 0, 1},
      {"fighter's model hidden", false, 0, 0},
      {"companions hidden", true, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemberFixture f(0, false, true);
    TestMemberOwner& o = f.Owner();
    ASSERT_NE(o.GetModel(), nullptr);
    if (c.ownerShown)
      o.GetModel()->Show();
    else
      o.GetModel()->Hide();
    o.standHidden = c.standHidden;
    o.PostDrawBody();
    EXPECT_EQ(f.Member().draws, c.secondDraws);
    EXPECT_EQ(f.Second().draws, c.secondDraws);
  }
}

TEST(TeamStyle, TheSecondMemberIsSetUpAndSwappedWithTheActiveOne) {
  MemberFixture f(0, false, true);
  TestMemberOwner& o = f.Owner();
  EXPECT_TRUE(f.Second().IsSetUp());
  EXPECT_EQ(f.Second().owner, &o);
  o.SetActive(0);
  EXPECT_EQ(f.Member().IsActive(), 0);
  EXPECT_EQ(f.Second().IsActive(), 0);
  o.SetActive(1);
  o.ChangeMember(1);
  EXPECT_EQ(o.GetStandCharacter(), &f.Second());
  EXPECT_EQ(o.GetMemberCharacter(), &f.Member());
  // The lock puts the active one away, not the other.
  o.OnLockBegin();
  EXPECT_EQ(f.Second().comeOutEnabled, 1);
  EXPECT_EQ(f.Member().comeOutEnabled, 0);
}

}  // namespace
