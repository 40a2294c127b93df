// The JJJ fighter and its Stand KKK, which can replay its moves and takes a
// super form during the fighter's super attack: the fighter's own gauge
// cancel, super-attack start and leader, stylish stance and throw, its CPU
// keys, and the Stand's time-stop mark and aura.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "battle/character/kxcharactermanager.h"
#include "battle/duelmanager/kxduelmanager.h"
#include "battle/kxbattledirectionmanager.h"
#include "battle/player/kxcharacter_base/kxcharacterbase.h"
#include "battle/player/kxcharacter_base/kxcharactereffect.h"
#include "battle/player/kxcharacterfactory.h"
#include "battle/player/kxpart5_player/jjj/actioncommand/kxplact_j_jjj_gaugecancel.h"
#include "battle/player/kxpart5_player/jjj/actioncommand/kxplact_j_jjj_ghha_l.h"
#include "battle/player/kxpart5_player/jjj/actioncommand/kxplact_j_jjj_ghha_s.h"
#include "battle/player/kxpart5_player/jjj/actioncommand/kxplact_j_jjj_stylish_guard_nut.h"
#include "battle/player/kxpart5_player/jjj/actioncommand/kxplact_j_jjj_throw.h"
#include "battle/player/kxpart5_player/jjj/kxplayer_j_jjj.h"
#include "battle/player/kxpart5_player/jjj/kxstand_k_kkk.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_consumptiongauge.h"
#include "battle/player/kxplayer/action/kxplayeractionid.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/cpu/kxhashedname.h"
#include "battle/player/kxplayer_stand/actioncommand/kxplact_ghha_l_stand.h"
#include "battle/player/kxplayer_stand/actioncommand/kxplact_ghha_s_stand.h"
#include "battle/player/param/kxanimationid.h"
#include "battle/player/stand/standfixture.h"
#include "cmn/kxgame.h"
#include "duelharness.h"
#include "effectfixture.h"
#include "effects/zokxeffectmanager.h"
#include "kxkernelmemory.h"

namespace {

using JjjOwner = testsupport::TestStandOwnerOf<kxPlayer_J_JJJ>;
using ReplayStand = testsupport::TestStandOf<kxStand_K_KKK>;
using JjjFixture = testsupport::StandFixtureOf<JjjOwner, ReplayStand>;
// The fighter with a Stand of another class.
using JjjOtherStandFixture = testsupport::StandFixtureOf<JjjOwner, testsupport::TestStand>;

constexpr int32_t kActGaugeCancel = 141, kActStylishStance = 137, kActThrow = 127;
constexpr int32_t kActGhhaStart = 124, kActGhhaLeader = 125;
constexpr int32_t kAnmCancel = 169, kAnmCancelEnd = 170;
constexpr int32_t kAnmCutin = 495, kAnmStrike = 497, kAnmHit = 498, kAnmWhiffLoop = 499, kAnmWhiffEnd = 500;
constexpr uint32_t kSupportBlockBit = 0x4u;

std::string Str(const zokxString& s) { return s.c_str(); }

template <class A, class Owner>
A Make(Owner& p) {
  return A(&p, &p.GetActionManager(), "Test", 6);
}

// The fighter meets its opponent: its actions are registered then.
template <class Fixture>
void LinkEnemy(Fixture& f) {
  f.Owner().SetEnemy(&f.Frame().Fighter(1));
}

// The effects of id 318 the effect manager makes while it lives.
int32_t g_endEffects = 0;
zokxEffect* MakeCountedEndEffect() {
  ++g_endEffects;
  return testsupport::StillEffectFactories()[kxPlayer_J_JJJ::kSuperEndEffect]();
}
class CountedEndEffects {
 public:
  CountedEndEffects()
      : table_(testsupport::StillEffectFactories(),
               testsupport::StillEffectFactories() + testsupport::kStillEffectIds) {
    g_endEffects = 0;
    table_[kxPlayer_J_JJJ::kSuperEndEffect] = &MakeCountedEndEffect;
    zokxEffectManager::GetInstance()->SetFactoryTable(table_.data(), testsupport::kStillEffectIds);
  }
  ~CountedEndEffects() {
    zokxEffectManager::GetInstance()->SetFactoryTable(testsupport::StillEffectFactories(),
                                                      testsupport::kStillEffectIds);
  }

 private:
  std::vector<zokxEffectManager::Factory> table_;
};

TEST(JjjFighter, RegistersItsOwnActionsAfterTheStandStyles) {
  JjjFixture f;
  LinkEnemy(f);
  kxPlayerActionManager& actions = f.Owner().GetActionManager();
  struct Case {
    int32_t id;
    const char* name;
    const kxTypeInfo* type;
  };
  const Case cases[] = {
      {kActGaugeCancel, "GaugeCancel", &kxPlAct_J_JJJ_GaugeCancel::s_typeInfo},
      {kActStylishStance, "StylishGuardNut", &kxPlAct_J_JJJ_Stylish_Guard_Nut::s_typeInfo},
      {kActThrow, "Throw", &kxPlAct_J_JJJ_Throw::s_typeInfo},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kxPlayerActionCommand* action = actions.GetAction(c.id);
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->GetTypeInfo(), c.type);
    EXPECT_STREQ(action->GetName(), c.name);
    EXPECT_EQ(action->GetPriority(), 6);
  }
  auto* gauge = IsKindOf<kxPlAct_SPMD_ConsumptionGauge>(actions.GetAction(kActGhhaStart));
  ASSERT_NE(gauge, nullptr) << "the start sits inside its gauge decorator";
  EXPECT_STREQ(gauge->GetName(), "GHHA");
  EXPECT_FLOAT_EQ(gauge->startConsumption, 200.0f);
  EXPECT_FLOAT_EQ(gauge->keepConsumption, 0.0f);
  EXPECT_EQ(gauge->checkOnly, 0);
  kxPlAct_SpecialMove* start = gauge->GetInnermost();
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(start->GetTypeInfo(), &kxPlAct_J_JJJ_GHHA_S::s_typeInfo);
  EXPECT_STREQ(start->GetName(), "GHHA");

  // Without a decorator the leader is the Stand style's; every decorator
  // the factory is asked for (even one it does not know) brings a new
  // leader of the fighter's in.
  const kxPlayerActionCommand* common = actions.GetAction(kActGhhaLeader);
  EXPECT_TRUE(common == nullptr || common->GetTypeInfo() != &kxPlAct_J_JJJ_GHHA_L::s_typeInfo);
  // The test stamps each leader's start frame (a new action starts at -1):
  // a leader still carrying the stamp after the next decorator was kept,
  // not made anew.
  for (int32_t i = 0; i < 3; ++i) {
    SCOPED_TRACE("decorator " + std::to_string(i));
    EXPECT_EQ(f.Owner().CreateSpmDecorator(zokxString("noSuchDecorator"), nullptr, "Decorator", 6), nullptr);
    kxPlayerActionCommand* leader = actions.GetAction(kActGhhaLeader);
    ASSERT_NE(leader, nullptr);
    EXPECT_EQ(leader->GetTypeInfo(), &kxPlAct_J_JJJ_GHHA_L::s_typeInfo);
    EXPECT_STREQ(leader->GetName(), "GHHA_Leader");
    EXPECT_EQ(leader->startFrame, -1) << "the leader of an earlier decorator is kept";
    leader->startFrame = 1000 + i;
  }
}

TEST(JjjFighter, TheCpuHearsWhetherTheStandReplays) {
  const uint32_t on = kxHashedName("EC_REPLAY_ON").hash, off = kxHashedName("EC_REPLAY_OFF").hash;
  const uint32_t standOff = kxHashedName("STND_OFF").hash;
  struct Case {
    const char* name;
    int32_t replaying;
    std::vector<uint32_t> keys;
  };
  const Case cases[] = {{"replaying", 1, {on, standOff}}, {"not replaying", 0, {off, standOff}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    JjjFixture f;
    f.Stand().replaying = c.replaying;
    zokxVector<uint32_t> keys;
    f.Owner().EvalCpuCondition(&keys);
    EXPECT_EQ(std::vector<uint32_t>(keys.begin(), keys.end()), c.keys);
  }
  JjjOtherStandFixture other;
  zokxVector<uint32_t> keys;
  other.Owner().EvalCpuCondition(&keys);
  EXPECT_EQ(std::vector<uint32_t>(keys.begin(), keys.end()), std::vector<uint32_t>{standOff})
      << "a Stand of another class has no replay";
}

// ---- The gauge cancel ----

struct CancelCase {
  const char* name;
  int32_t standOut;
  const char* pending;
  // The Stand's pending state afterwards, and whether it is free for
  // orders again.
  const char* pendingAfter;
  int32_t actionOnAfter;
};

template <class Fixture>
void RunCancelCase(const CancelCase& c) {
  SCOPED_TRACE(c.name);
  Fixture f;
  f.Owner().anms = {kAnmCancel, kAnmCancelEnd};
  f.Owner().SetGauge(f.Owner().GetGaugeMax());
  f.Owner().standOut = c.standOut;
  auto& stand = f.Stand();
  stand.actionOn = 0;
  stand.follow = stand.motionFollow = 0;
  stand.RequestStandState(c.pending);
  ASSERT_EQ(Str(stand.GetRequestedStandState()), c.pending);
  auto cancel = Make<kxPlAct_J_JJJ_GaugeCancel>(f.Owner());
  cancel.Begin(49, nullptr);
  EXPECT_EQ(Str(stand.GetRequestedStandState()), c.pendingAfter);
  EXPECT_EQ(stand.actionOn, c.actionOnAfter);
  EXPECT_EQ(stand.follow, 1) << "the Stand style's reset";
  EXPECT_EQ(stand.motionFollow, 1);
  EXPECT_EQ(stand.GetActionManager().GetPending().id, 1) << "the Stand is sent to its neutral";
}

TEST(JjjGaugeCancel, AStandAttackAskedForButNotBegunIsStopped) {
  const CancelCase cases[] = {
      {"an attack pending, the Stand not out", 0, "Atk", "NoDisp", 1},
      {"a special move pending, the Stand not out", 0, "SpecialMove", "NoDisp", 1},
      {"an attack pending, the Stand out", 1, "Atk", "Atk", 0},
      {"the neutral pending", 0, "Nut", "Nut", 0},
  };
  for (const CancelCase& c : cases) RunCancelCase<JjjFixture>(c);
  RunCancelCase<JjjOtherStandFixture>({"a Stand of another class", 0, "Atk", "Atk", 0});
}

TEST(JjjGaugeCancel, WithoutAStandOnlyTheCommonCancelRuns) {
  JjjFixture f;
  f.Owner().anms = {kAnmCancel, kAnmCancelEnd};
  f.Owner().SetGauge(f.Owner().GetGaugeMax());
  f.Owner().SetStandCharacter(nullptr, 0);
  auto cancel = Make<kxPlAct_J_JJJ_GaugeCancel>(f.Owner());
  cancel.Begin(49, nullptr);
  EXPECT_FLOAT_EQ(f.Owner().GetGauge(), f.Owner().GetGaugeMax() - cancel.GetGaugeCost());
  EXPECT_EQ(Str(cancel.GetCurrentStateName()), kxActStateStart);
  f.Owner().SetStandCharacter(&f.Stand(), JjjFixture::kCharaId);
}

// ---- The super-attack start ----

TEST(JjjSuperAttack, StartsOnlyOnTheGroundAndNotFromTheStyleOrItself) {
  struct Case {
    const char* name;
    int32_t ground;
    int32_t current;
    bool accepted;
  };
  const Case cases[] = {
      {"from the neutral", kxCharacterBase::kStanding, 1, true},
      {"from a normal attack", kxCharacterBase::kStanding, 49, true},
      {"in the air", kxCharacterBase::kInAir, 1, false},
      {"from the style action", kxCharacterBase::kStanding, 112, false},
      {"from the super-attack start", kxCharacterBase::kStanding, kActGhhaStart, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    JjjFixture f;
    f.Owner().SetGroundState(c.ground);
    EXPECT_EQ(Make<kxPlAct_J_JJJ_GHHA_S>(f.Owner()).CanStart(c.current), c.accepted);
  }
}

// The start through its states while every animation ends at once; the
// states it passes.
template <class Start>
std::vector<std::string> RunThroughStates(JjjFixture& f, Start& start, int32_t steps) {
  f.Owner().anmEnded = true;
  start.Begin(1, nullptr);
  std::vector<std::string> states;
  for (int32_t i = 0; i < steps; ++i) {
    start.CtrlStateManager();
    if (states.empty() || states.back() != Str(start.GetCurrentStateName()))
      states.push_back(Str(start.GetCurrentStateName()));
  }
  return states;
}

TEST(JjjSuperAttack, AWhiffEndsThroughEndNeverLoop) {
  const std::vector<std::string> cutinStartEnd = {"Cutin", kxActStateStart, kxActStateEnd};
  struct Case {
    const char* name;
    bool hitAnm;
    std::vector<std::string> jjj;
    std::vector<std::string> standStyle;
  };
  const Case cases[] = {
      {"without the hit animation", false, cutinStartEnd, {"Cutin", kxActStateStart, kxActStateLoop}},
      {"with the hit animation", true, cutinStartEnd, cutinStartEnd},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    JjjFixture f;
    f.Owner().anms = {kAnmCutin, kAnmStrike, kAnmWhiffLoop, kAnmWhiffEnd};
    if (c.hitAnm) f.Owner().anms.push_back(kAnmHit);
    auto start = Make<kxPlAct_J_JJJ_GHHA_S>(f.Owner());
    EXPECT_EQ(RunThroughStates(f, start, 3), c.jjj);
    start.End(1, nullptr);
    auto common = Make<kxPlAct_GHHA_S_Stand>(f.Owner());
    EXPECT_EQ(RunThroughStates(f, common, 3), c.standStyle) << "the Stand style's start";
    common.End(1, nullptr);
  }
}

TEST(JjjSuperAttack, TheStandShowsItsSuperFormFromTheCutinsEnd) {
  JjjFixture f;
  f.Owner().anms = {kAnmCutin, kAnmStrike, kAnmWhiffEnd};
  auto start = Make<kxPlAct_J_JJJ_GHHA_S>(f.Owner());
  f.Stand().ghhaFormStopped = 1;
  EXPECT_EQ(RunThroughStates(f, start, 1), std::vector<std::string>{"Cutin"});
  EXPECT_EQ(f.Stand().ghhaForm, 0) << "not during the cut-in";
  start.CtrlStateManager();
  ASSERT_EQ(Str(start.GetCurrentStateName()), kxActStateStart);
  EXPECT_EQ(f.Stand().ghhaForm, 1);
  EXPECT_EQ(f.Stand().ghhaFormStopped, 0) << "a mark of an earlier form is dropped";
  start.End(1, nullptr);
  EXPECT_EQ(f.Stand().ghhaForm, 0);
}

TEST(JjjSuperAttack, ATimeStopOnItsSideDuringTheFormLeavesTheEndEffectOut) {
  enum Stop { kNoStop, kStopOwnSide, kStopOtherSide };
  struct Case {
    const char* name;
    Stop stop;
    int32_t endEffects;
  };
  const Case cases[] = {
      {"no time stop", kNoStop, 1},
      {"time stopped on the fighter's side", kStopOwnSide, 0},
      {"time stopped on the other side", kStopOtherSide, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    JjjFixture f;
    CountedEndEffects counted;
    f.Owner().anms = {kAnmCutin, kAnmStrike, kAnmWhiffEnd};
    auto start = Make<kxPlAct_J_JJJ_GHHA_S>(f.Owner());
    RunThroughStates(f, start, 1);
    start.CtrlStateManager();
    ASSERT_EQ(Str(start.GetCurrentStateName()), kxActStateStart);
    kxDuelTimeStopManager& stops = f.Frame().Duel().GetTimeStopManager();
    // The side that stops the time stops the other one.
    const int32_t actor = c.stop == kStopOwnSide ? 1 : 0;
    if (c.stop != kNoStop) stops.BeginTimeStop(actor);
    // The event reaches the characters within two frames.
    f.Frame().Steps(2);
    EXPECT_EQ(f.Stand().ghhaFormStopped, c.stop == kStopOwnSide ? 1 : 0);
    // The stop on its own side dismisses the Stand of the super form.
    EXPECT_EQ(f.Owner().standOut, c.stop == kStopOwnSide ? 0 : 1);
    start.CtrlStateManager();
    ASSERT_EQ(Str(start.GetCurrentStateName()), kxActStateEnd);
    f.Stand().GetEffects()->Update();
    EXPECT_EQ(g_endEffects, c.endEffects);
    if (c.stop != kNoStop) stops.EndTimeStop(actor);
    start.End(1, nullptr);
    f.Stand().GetEffects()->StopAll(0);
  }
}

TEST(JjjSuperAttack, ItsEndPutsTheStandAwayAndRefreshesTheAuraOfAStandThatWasOut) {
  struct Case {
    const char* name;
    int32_t outAtBegin;
    int32_t next;
    int32_t outAfter;
    bool auraAfter;
  };
  const Case cases[] = {
      {"out at the start, back to the neutral", 1, 1, 1, true},
      {"in at the start, back to the neutral", 0, 1, 0, false},
      {"out at the start, into the leader", 1, kActGhhaLeader, 0, true},
      {"in at the start, into the leader", 0, kActGhhaLeader, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    JjjFixture f;
    if (c.outAtBegin != 0) f.Owner().StandOnAtOnce(0);
    auto start = Make<kxPlAct_J_JJJ_GHHA_S>(f.Owner());
    start.Begin(1, nullptr);
    EXPECT_EQ(start.standSummonedAtBegin, c.outAtBegin);
    // The cut-in's end: the super form, the Stand out beside the fighter.
    start.OnLeaveCutin(zokxString("Cutin"));
    ASSERT_EQ(f.Stand().ghhaForm, 1);
    ASSERT_TRUE(f.Owner().IsStandOut());
    ASSERT_FALSE(f.Stand().GetEffects()->IsPlaying("T0_01")) << "no aura in the super form";
    start.End(c.next, nullptr);
    EXPECT_EQ(f.Owner().standOut, c.outAfter);
    EXPECT_EQ(f.Stand().ghhaForm, 0);
    EXPECT_EQ(f.Stand().GetEffects()->IsPlaying("T0_01"), c.auraAfter);
  }
}

// ---- The leader ----

TEST(JjjSuperAttackLeader, BlocksTheSupportCallWhileItRuns) {
  JjjFixture f;
  auto leader = Make<kxPlAct_J_JJJ_GHHA_L>(f.Owner());
  f.Owner().UpdateFlags(1, kSupportBlockBit);
  leader.Begin(kActGhhaStart, nullptr);
  EXPECT_NE(f.Owner().GetStateFlags() & kSupportBlockBit, 0u);
  leader.End(1, nullptr);
  EXPECT_EQ(f.Owner().GetStateFlags() & kSupportBlockBit, 0u);
}

TEST(JjjSuperAttackLeader, TheDemoAndTheReleaseLeaveTheStandAsItIs) {
  enum Step { kStartDemo, kRelease };
  struct Case {
    const char* name;
    bool jjj;
    Step step;
    int32_t outBefore;
    int32_t outAfter;
  };
  const Case cases[] = {
      {"the demo starts", true, kStartDemo, 1, 1},
      {"the opponent is released", true, kRelease, 0, 0},
      {"the Stand style's demo puts it away", false, kStartDemo, 1, 0},
      {"the Stand style's release calls it out", false, kRelease, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    JjjFixture f;
    if (c.outBefore != 0) f.Owner().StandOnAtOnce(0);
    auto jjj = Make<kxPlAct_J_JJJ_GHHA_L>(f.Owner());
    auto common = Make<kxPlAct_GHHA_L_Stand>(f.Owner());
    kxPlAct_GHHA_L_Stand& leader = c.jjj ? jjj : common;
    if (c.step == kStartDemo)
      leader.StartDemo();
    else
      leader.ReleaseOpponent();
    EXPECT_EQ(f.Owner().standOut, c.outAfter);
  }
}

// ---- The stylish stance and the throw ----

TEST(JjjReplayingStand, IsPutAwayByTheStylishStanceAndVanishesWhenTheThrowCatches) {
  enum Move { kStance, kThrowCatches, kThrowWhiffs };
  struct Case {
    const char* name;
    Move move;
    int32_t replaying;
    int32_t outAfter;
    const char* standAfter;
  };
  const Case cases[] = {
      {"the stance while replaying", kStance, 1, 0, "NoDisp"},
      {"the stance, not replaying", kStance, 0, 1, "Nut"},
      {"a throw that catches while replaying", kThrowCatches, 1, 1, "NoDisp"},
      {"a throw that catches, not replaying", kThrowCatches, 0, 1, "Nut"},
      {"a throw that whiffs while replaying", kThrowWhiffs, 1, 1, "Nut"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    JjjFixture f;
    LinkEnemy(f);
    f.StepToEvenFrame();
    // The Stand can grab along, so the throw keeps it out.
    f.Stand().anmSet = true;
    f.Stand().anms = {kxPlAct_Throw::kAnmForwardGrab, kxPlAct_Throw::kAnmBackGrab};
    f.Owner().StandOnAtOnce(0);
    ASSERT_EQ(Str(f.Stand().GetStandState()), "Nut");
    f.Stand().replaying = c.replaying;
    kxPlayerActionManager& actions = f.Owner().GetActionManager();
    switch (c.move) {
      case kStance: actions.GetAction(kActStylishStance)->Begin(1, nullptr); break;
      case kThrowCatches:
        actions.GetAction(kActThrow)->Begin(1, nullptr);
        actions.GetAction(kActThrow)->OnMotionEvent(0, 0);
        break;
      case kThrowWhiffs:
        f.Owner().anmEnded = true;
        actions.GetAction(kActThrow)->Begin(1, nullptr);
        actions.GetAction(kActThrow)->Ctrl();
        break;
    }
    EXPECT_EQ(f.Owner().standOut, c.outAfter);
    EXPECT_EQ(Str(f.Stand().GetStandState()), c.standAfter);
  }
}

// ---- The Stand ----

TEST(KkkStand, MarksATimeStopOfItsSideInTheSuperFormUntilTheRoundReset) {
  struct Case {
    const char* name;
    int32_t form;
    int32_t actor;
    int32_t marked;
  };
  const Case cases[] = {
      {"its side stopped in the form", 1, 1, 1},
      {"the other side stopped in the form", 1, 0, 0},
      {"its side stopped out of the form", 0, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    JjjFixture f;
    f.Stand().ghhaForm = c.form;
    f.Frame().Duel().GetTimeStopManager().BeginTimeStop(c.actor);
    // The event reaches the characters within two frames.
    f.Frame().Steps(2);
    EXPECT_EQ(f.Stand().ghhaFormStopped, c.marked);
    f.Frame().Duel().GetTimeStopManager().EndTimeStop(c.actor);
    f.Stand().replaying = 1;
    f.Owner().ResetStatusForRound();
    EXPECT_EQ(f.Stand().ghhaFormStopped, 0);
    EXPECT_EQ(f.Stand().ghhaForm, 0);
    EXPECT_EQ(f.Stand().replaying, 0);
  }
}

TEST(KkkStand, ItsAuraIsLeftOutInTheSuperForm) {
  struct Case {
    const char* name;
    int32_t form;
    int32_t replaying;
    bool aura;
  };
  const Case cases[] = {
      {"the plain Stand", 0, 0, true},
      {"in the super form", 1, 0, false},
      {"replaying", 0, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    JjjFixture f;
    f.Stand().StopAura();
    f.Stand().ghhaForm = c.form;
    f.Stand().replaying = c.replaying;
    f.Stand().StartAura();
    EXPECT_EQ(f.Stand().GetEffects()->IsPlaying("T0_01"), c.aura);
  }
}

// The end of a throw's hold on the fighter sends its Stand, come out again
// during the hold, to the Stand's neutral action and away, as a lock does.
TEST(JjjFighter, TheEndOfAThrowsHoldSendsTheStandToItsNeutralActionAndAway) {
  JjjFixture f;
  LinkEnemy(f);
  f.StepToEvenFrame();
  kxPlayerActionManager& stand = f.Stand().GetActionManager();
  kxPlayerActionManager& actions = f.Owner().GetActionManager();
  kxPlayerActionCommand* thrown = actions.GetAction(kPlActDmgThrow);
  ASSERT_NE(thrown, nullptr);
  thrown->Begin(kPlActNut, actions.GetAction(kPlActNut));
  f.Owner().StandOnAtOnce(0);
  stand.MakeRequestCurrent({70, 0, -1});
  ASSERT_EQ(stand.GetCurrentId(), 70);
  stand.CancelPending();
  thrown->End(kPlActNut, actions.GetAction(kPlActNut));
  EXPECT_EQ(stand.GetPending().id, kPlActNut) << "the Stand asked for its neutral action";
  EXPECT_EQ(f.Owner().standOut, 0);
  EXPECT_EQ(Str(f.Stand().GetStandState()), "NoDisp");
}

// The Stand's motion events reach its owner's action only while the Stand
// is enabled and does not replay, and never for a landing.
TEST(KkkStand, ItsMotionEventsReachTheOwnerOnlyOutsideAReplay) {
  struct Case {
    const char* name;
    int32_t replaying;
    int32_t disabled;
    int32_t kind;
    int32_t heard;
  };
  const Case cases[] = {
      {"an event of the plain Stand", 0, 0, 3, 1},
      {"an event while replaying", 1, 0, 3, 0},
      {"an event of a disabled Stand", 0, 1, 3, 0},
      {"a landing", 0, 0, 9, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    JjjFixture f;
    LinkEnemy(f);
    f.Stand().replaying = c.replaying;
    f.Owner().standDisabled = c.disabled;
    f.Owner().partnerEvents = 0;
    f.Stand().NotifyMotionEvent(c.kind, 0);
    EXPECT_EQ(f.Owner().partnerEvents, c.heard);
  }
}

// Into and out of "NoDisp" the Stand sounds by its form: the replay body
// shows itself with its own sound, the super form comes and goes silently.
TEST(KkkStand, VanishesAndShowsWithTheSoundsOfItsForm) {
  constexpr int32_t kHide = 4125, kShow = 4124, kReplayShow = 4369;
  struct Case {
    const char* name;
    int32_t form;
    int32_t replaying;
    std::vector<int32_t> entering, leaving;
  };
  const Case cases[] = {
      {"the plain Stand", 0, 0, {kHide}, {kShow}},
      {"replaying", 0, 1, {kHide}, {kReplayShow}},
      {"in the super form", 1, 0, {}, {}},
  };
  auto heard = [](const std::vector<int32_t>& played) {
    std::vector<int32_t> out;
    for (int32_t id : played)
      if (id == kHide || id == kShow || id == kReplayShow) out.push_back(id);
    return out;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    JjjFixture f;
    LinkEnemy(f);
    f.StepToEvenFrame();
    f.Owner().StandOnAtOnce(0);
    ASSERT_EQ(Str(f.Stand().GetStandState()), "Nut");
    // A round that runs undecided.
    kxDuelJudge& judge = f.Frame().Duel().GetJudge();
    judge.Reset();
    judge.SetRemainingSeconds(-1);
    judge.BeginRound();
    judge.SetActive();
    f.Stand().ghhaForm = c.form;
    f.Stand().replaying = c.replaying;
    f.Frame().sound.played.clear();
    f.Stand().ChangeStandState("NoDisp");
    EXPECT_EQ(heard(f.Frame().sound.played), c.entering) << "into NoDisp";
    f.Frame().sound.played.clear();
    f.Stand().ChangeStandState("Nut");
    EXPECT_EQ(heard(f.Frame().sound.played), c.leaving) << "out of NoDisp";
    f.Stand().ghhaForm = 0;
    f.Stand().replaying = 0;
  }
}

// During its second super move (115) the replaying Stand shows no aura and
// no appear effect.
TEST(KkkStand, ShowsNoAuraOrAppearEffectDuringItsSecondSuperMove) {
  constexpr int32_t kSecondSuper = 115;
  struct Case {
    const char* name;
    bool secondSuper;
    bool shown;
  };
  const Case cases[] = {{"replaying a move", false, true}, {"in its second super move", true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    JjjFixture f;
    LinkEnemy(f);
    kxPlayerActionManager& stand = f.Stand().GetActionManager();
    if (c.secondSuper) {
      stand.MakeRequestCurrent({kSecondSuper, 0, -1});
      ASSERT_EQ(stand.GetCurrentId(), kSecondSuper);
    }
    f.Stand().replaying = 1;
    EXPECT_EQ(f.Stand().IsAuraVisible(), c.shown);
    f.Stand().StopAura();
    f.Stand().StartAura();
    EXPECT_EQ(f.Stand().GetEffects()->IsGroupVisible("AURA"), c.shown);
    f.Stand().PlayAppearEffect(nullptr);
    EXPECT_EQ(f.Stand().GetEffects()->IsPlaying("DEF"), c.shown);
    f.Stand().replaying = 0;
  }
}

// ---- The duel ----

// Both sides are JJJ fighters with their KKK Stands, made as the fighter
// factory makes a fighter; the character manager owns the Stand once its
// hit shapes are built.
kxCharacterBase* CreateReplayStandFighter(int32_t) {
  kxCharacterManager* manager = kxGame::Get().owned.characterManager;
  if (manager == nullptr) return nullptr;
  kxPlayer_J_JJJ* fighter = kxNew<kxPlayer_J_JJJ>(*manager);
  manager->AddCharacter(fighter);
  return fighter;
}

class ScopedReplayStandFighters {
 public:
  ScopedReplayStandFighters() { kxCharacterFactory::SetOverride(&CreateReplayStandFighter); }
  ~ScopedReplayStandFighters() { kxCharacterFactory::SetOverride(nullptr); }
};

// The standard fighter with the super attack's and the gauge cancel's
// motions, each a few duel frames long.
testsupport::DuelFighterData ReplayDuelData() {
  testsupport::DuelFighterData data = testsupport::DuelHarness::StandardFighterData();
  for (int32_t id : {kAnmCutin, 496, kAnmStrike, kAnmWhiffEnd, kAnmCancel, kAnmCancelEnd})
    data.motions.push_back({kxGetAnimationNameOfId(id), 500, false, {}});
  return data;
}

TEST(JjjLockstep, ASuperAttackAndAGaugeCancelReplayFrameByFrame) {
  ScopedReplayStandFighters factory;
  const testsupport::DuelFighterData data = ReplayDuelData();
  testsupport::DuelHarness h(60, &data);
  constexpr int32_t kFrames = 240;
  struct Run {
    std::vector<uint32_t> sums;
    int32_t superFormFrames = 0;
    int32_t cancelFrames = 0;
  };
  auto run = [&](bool threaded) {
    Run r;
    h.Start(23, threaded);
    for (int32_t i = 0; i < kFrames; ++i) {
      kxPlayer& jjj = h.Fighter(0);
      kxPlayerActionManager& actions = jjj.GetActionManager();
      if (i == 5) actions.RequestAction(112, 0);
      if (i == 40 || i == 156) jjj.SetGauge(jjj.GetGaugeMax());
      if (i == 40) actions.RequestAction(kActGhhaStart, 0);
      if (i == 150) actions.RequestAction(49, 0);
      if (i == 156) actions.RequestAction(kActGaugeCancel, 0);
      h.Step();
      if (const kxStand_K_KKK* kkk = kxReplayStandOf(&jjj); kkk != nullptr && kkk->ghhaForm != 0) ++r.superFormFrames;
      if (actions.GetCurrentId() == kActGaugeCancel) ++r.cancelFrames;
      r.sums.push_back(h.Checksum());
    }
    return r;
  };
  const Run first = run(true);
  const Run again = run(true);
  const Run inlined = run(false);
  EXPECT_GT(first.superFormFrames, 0) << "the super attack showed the Stand's super form";
  EXPECT_GT(first.cancelFrames, 0) << "the gauge cancel ran";
  for (const Run* other : {&again, &inlined}) {
    ASSERT_EQ(first.sums.size(), other->sums.size());
    EXPECT_EQ(first.superFormFrames, other->superFormFrames);
    EXPECT_EQ(first.cancelFrames, other->cancelFrames);
    for (size_t i = 0; i < first.sums.size(); ++i) ASSERT_EQ(first.sums[i], other->sums[i]) << "frame " << i;
  }
}

}  // namespace
