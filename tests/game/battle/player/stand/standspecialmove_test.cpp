// The special moves a Stand-style fighter performs through its Stand, made
// by the fighter's factories from special-move data: when they may start,
// how the fighter's command animation and the Stand's move decide the end,
// the loop held by the button, the execution-type decorator, and the Stand
// put away and brought back over a super attack.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_consumptiongauge.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_timestopped.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/action/kxspmdata.h"
#include "battle/player/kxplayer/cpu/kxcpuactionnametable.h"
#include "battle/player/kxplayer/cpu/kxcpuplayer.h"
#include "battle/player/kxplayer/cpu/kxcpusequencer.h"
#include "battle/player/kxplayer_stand/actioncommand/kxplact_ghha_f_stand.h"
#include "battle/player/kxplayer_stand/actioncommand/kxplact_ghha_l_stand.h"
#include "battle/player/kxplayer_stand/actioncommand/kxplact_ghha_s_stand.h"
#include "battle/player/kxplayer_stand/actioncommand/kxplact_hha_owner_stand.h"
#include "battle/player/kxplayer_stand/actioncommand/kxplact_just_guard_stand.h"
#include "battle/player/kxplayer_stand/actioncommand/kxplact_spm_justguard_stand.h"
#include "battle/player/kxplayer_stand/actioncommand/kxplact_spm_owner_stand.h"
#include "battle/player/kxplayer_stand/actioncommand/kxplact_spm_timestop.h"
#include "battle/player/kxplayer_stand/actioncommand/kxplact_spm_timestop_counter.h"
#include "battle/player/kxplayer_stand/actioncommand/kxplact_spm_timestopend.h"
#include "battle/player/kxplayer_stand/actioncommand/kxplact_spmd_executability_stand.h"
#include "battle/player/kxplayer_stand/actioncommand/kxplact_spmd_timestopped_stand.h"
#include "cmn/xml/cmnxmlattribute.h"
#include "cmn/xml/cmnxmlelement.h"
#include "cpudatabuilder.h"
#include "kxkernelmemory.h"
#include "spmdatabuilder.h"
#include "standfixture.h"
#include "standspmsupport.h"

namespace {

using testsupport::LoadStandMove;
using testsupport::SpmAttributes;
using testsupport::StandFixture;

constexpr int32_t kSpm = testsupport::kStandSpmId;
constexpr int32_t kStandAttack = 70;  // "4": the Stand's special move 4
constexpr int32_t kStandRushStart = 139;
// Special-move animations 1 .. 3: the fighter's start, loop and end animations.
constexpr int32_t kStart = 303, kLoop = 304, kEnd = 305;

int32_t PendingId(kxPlayer& p) {
  const kxPlayerActionManager& m = p.GetActionManager();
  return m.IsPendingValid() != 0 ? m.GetPending().id : 0;
}

bool NeutralPending(kxPlayer& p) {
  const int32_t id = PendingId(p);
  return id == 1 || id == 11;
}

// A fighter whose model has the three animations and reports what it plays,
// with a special move under the Stand's id 70.
void PrepareOwner(StandFixture& f) {
  f.Owner().anms = {kStart, kLoop, kEnd, 41};
  f.Owner().reportPlayed = true;
  f.Stand().AddAction<kxPlAct_SpecialMove>(kStandAttack, "StandAttack", 6);
}

TEST(StandSpecialMove, TheStyleFactoriesAnswerTheStandKeysAfterTheFighters) {
  StandFixture f;
  struct Case {
    const char* key;
    const char* typeName;  // null: no object
  };
  const Case moves[] = {
      {"standSpm", "kxPlAct_SPM_Owner_Stand"},
      {"standHha", "kxPlAct_HHA_Owner_Stand"},
      {"justGuardStand", "kxPlAct_SPM_JustGuard_Stand"},
      {"timeStop", "kxPlAct_SPM_TimeStop"},
      {"timeStopEnd", "kxPlAct_SPM_TimeStopEnd"},
      {"timeStopCounter", "kxPlAct_SPM_TimeStop_Counter"},
      {"justGuard", "kxPlAct_SPM_JustGuard"},
      {"standspm", nullptr},
      {"standSpm ", nullptr},
  };
  for (const Case& c : moves) {
    SCOPED_TRACE(c.key);
    kxPlAct_SpecialMove* move = f.Owner().CreateSpecialMove(zokxString(c.key), "spm", 6);
    if (c.typeName == nullptr) {
      EXPECT_EQ(move, nullptr);
      continue;
    }
    ASSERT_NE(move, nullptr);
    EXPECT_EQ(std::string(move->GetTypeInfo()->name), c.typeName);
    kxDelete(move);
  }
  const Case decorators[] = {
      {"standExecutability", "kxPlAct_SPMD_Executability_Stand"},
      {"timeStoppedStand", "kxPlAct_SPMD_TimeStopped_Stand"},
      {"timeStopped", "kxPlAct_SPMD_TimeStopped"},
      {"StandExecutability", nullptr},
  };
  for (const Case& c : decorators) {
    SCOPED_TRACE(c.key);
    auto* inner = kxNew<kxPlAct_SpecialMove>(&f.Owner(), &f.Owner().GetActionManager(), "inner", 6);
    kxPlAct_SpecialMove* d = f.Owner().CreateSpmDecorator(zokxString(c.key), inner, "spm", 6);
    if (c.typeName == nullptr) {
      EXPECT_EQ(d, nullptr);
      kxDelete(inner);
      continue;
    }
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(std::string(d->GetTypeInfo()->name), c.typeName);
    kxDelete(d);
  }
  // A fighter of no style does not know the Stand's keys.
  kxPlayer plain;
  EXPECT_EQ(plain.CreateSpecialMove(zokxString("standSpm"), "spm", 6), nullptr);
}

TEST(StandSpecialMove, AStandMoveNeedsItsStandActionAndAStandFreeForOrders) {
  struct Case {
    const char* name;
    const char* type;
    SpmAttributes attributes;
    int32_t standFree;
    uint32_t cancelMask;
    bool executable;
    int32_t standFreeAfter;
  };
  constexpr uint32_t kAll = 0xFFFFFFFFu;
  const Case cases[] = {
      {"without standActID", "standSpm", {}, 1, kAll, false, 1},
      {"with the Stand free", "standSpm", {{"standActID", "4"}}, 1, 0, true, 1},
      {"Stand busy, special moves may cancel", "standSpm", {{"standActID", "4"}}, 0, 64, true, 0},
      {"Stand busy, nothing may cancel", "standSpm", {{"standActID", "4"}}, 0, 0, false, 0},
      {"standAction frees the Stand", "standSpm", {{"standActID", "4"}, {"standAction", "true"}}, 0, 0, true, 1},
      {"super move without standActID", "standHha", {}, 1, kAll, false, 1},
      {"super move, Stand busy, super moves may cancel", "standHha", {{"standActID", "4"}}, 0, 0x80000u, true, 0},
      {"super move, Stand busy, only special moves", "standHha", {{"standActID", "4"}}, 0, 64, false, 0},
      {"super move ignores standAction", "standHha", {{"standActID", "4"}, {"standAction", "true"}}, 0, 0, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StandFixture f;
    kxPlAct_SpecialMove* move = LoadStandMove(f.Owner(), c.type, c.attributes);
    ASSERT_NE(move, nullptr);
    f.Stand().actionOn = c.standFree;
    testsupport::SetCancelMask(f.Owner(), c.cancelMask);
    EXPECT_EQ(move->IsExecutable(5), c.executable);
    EXPECT_EQ(f.Stand().actionOn, c.standFreeAfter);
  }
}

TEST(StandSpecialMove, TheStandIsOrderedAndTheEndWaitsForItUnlessTold) {
  struct Case {
    const char* name;
    const char* waitStand;  // "waitEndStandSPM"; null leaves it out (on)
    bool standEnds;         // the Stand's move reports its end (event 16)
    bool neutral;
  };
  const Case cases[] = {
      {"not waiting: the fighter's animation ends the move", "false", false, true},
      {"waiting for a Stand that never ends", nullptr, false, false},
      {"waiting, the Stand's move ended", nullptr, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StandFixture f;
    PrepareOwner(f);
    SpmAttributes attributes = {{"standActID", "4"}, {"startAnmID", "1"}};
    if (c.waitStand != nullptr) attributes.push_back({"waitEndStandSPM", c.waitStand});
    kxPlAct_SpecialMove* move = LoadStandMove(f.Owner(), "standSpm", attributes);
    ASSERT_NE(move, nullptr);
    move->SetButton(7);
    move->Begin(1, nullptr);
    EXPECT_EQ(PendingId(f.Stand()), kStandAttack) << "the Stand performs its special move";
    EXPECT_EQ(std::string(f.Stand().GetRequestedStandState().c_str()), "SpecialMove");
    EXPECT_EQ(f.Owner().played, std::vector<int32_t>{kStart});
    f.Owner().anmEnded = true;
    if (c.standEnds) move->OnMotionEvent(kxPlAct_SPM_Owner_Stand::kEventStandMoveEnded, 0);
    for (int32_t i = 0; i < 5; ++i) move->Ctrl();
    EXPECT_EQ(NeutralPending(f.Owner()), c.neutral);
    EXPECT_EQ(f.Owner().GetCurrentAnmId(), kStart) << "the move stays in its last animation";
  }
}

TEST(StandSpecialMove, InTheAirTheStartWaitsForTheLanding) {
  struct Case {
    const char* name;
    SpmAttributes attributes;
    bool airborne;
    bool startsAtBegin;
    int32_t pendingAfterLanding;
  };
  const Case cases[] = {
      {"on the ground", {{"waitEndLand", "true"}}, false, true, 0},
      {"in the air, waiting", {{"waitEndLand", "true"}}, true, false, 0},
      {"in the air, not waiting", {}, true, true, 0},
      {"landing first", {{"precedenceLand", "true"}}, false, true, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StandFixture f;
    PrepareOwner(f);
    SpmAttributes attributes = {{"standActID", "4"}, {"startAnmID", "1"}};
    attributes.insert(attributes.end(), c.attributes.begin(), c.attributes.end());
    kxPlAct_SpecialMove* move = LoadStandMove(f.Owner(), "standSpm", attributes);
    ASSERT_NE(move, nullptr);
    if (c.airborne) f.Owner().SetGroundState(0);
    move->Begin(1, nullptr);
    EXPECT_EQ(f.Owner().played == std::vector<int32_t>{kStart}, c.startsAtBegin);
    EXPECT_EQ(PendingId(f.Stand()), kStandAttack) << "the Stand is ordered at once";
    f.Owner().SetGroundState(1);
    move->OnMotionEvent(kxPlAct_SPM_Owner_Stand::kEventLanded, 0);
    EXPECT_EQ(f.Owner().played, std::vector<int32_t>{kStart}) << "the start plays once";
    EXPECT_EQ(PendingId(f.Owner()), c.pendingAfterLanding);
  }
}

TEST(StandSpecialMove, TheJustGuardMoveRunsTheStandJustGuardWithItsOwnGaugeChange) {
  StandFixture f;
  kxPlAct_SpecialMove* move = LoadStandMove(
      f.Owner(), "justGuardStand", {{"ignoreConsumption", "false"}, {"moveCount", "5"}, {"csmGrdGaugeAmount", "0.5"}});
  auto* guardMove = IsKindOf<kxPlAct_SPM_JustGuard_Stand>(move);
  ASSERT_NE(guardMove, nullptr);
  move->Begin(1, nullptr);
  auto* inner = IsKindOf<kxPlAct_Just_Guard_Stand>(guardMove->justGuard);
  ASSERT_NE(inner, nullptr);
  EXPECT_EQ(inner->changesGuardGauge, 1);
  EXPECT_EQ(inner->slideFrames, 5);
  EXPECT_FLOAT_EQ(inner->guardGaugeChange, -1.0f) << "the inner guard keeps its own gauge change";
  move->End(1, nullptr);
}

// A fighter class whose CPU may keep the loop.
class KeepingLoopMove : public kxPlAct_SPM_Owner_Stand {
 public:
  using kxPlAct_SPM_Owner_Stand::kxPlAct_SPM_Owner_Stand;
  bool CanCpuKeepLoop() override { return keeps; }
  bool keeps = false;
};

// The loop move's data: start, loop and end animations, the loop held by the
// button, the Stand not waited for.
const SpmAttributes kLoopMove = {{"standActID", "4"},
                                 {"startAnmID", "1"},
                                 {"loopAnmID", "2"},
                                 {"endAnmID", "3"},
                                 {"loopPushingTrigger", "true"},
                                 {"waitEndStandSPM", "false"}};

TEST(StandSpecialMove, ReleasingTheButtonInTheLoopStartsTheEndThatStep) {
  StandFixture f;
  PrepareOwner(f);
  auto* move = static_cast<kxPlAct_SPM_Owner_Stand*>(LoadStandMove(f.Owner(), "standSpm", kLoopMove));
  ASSERT_NE(move, nullptr);
  kxPlayerInput& input = f.Owner().GetInput();
  const uint32_t button = input.GetButtonMask(kxPlAct_SpecialMove::kButtonLight);
  ASSERT_NE(button, 0u);
  move->SetButton(kxPlAct_SpecialMove::kButtonLight);
  input.PushFrame(button);
  input.PushFrame(button);
  move->Begin(1, nullptr);
  f.Owner().anmEnded = true;
  move->Ctrl();
  EXPECT_EQ(f.Owner().GetCurrentAnmId(), kLoop) << "the start ended into the loop";
  move->Ctrl();
  move->Ctrl();
  EXPECT_EQ(f.Owner().GetCurrentAnmId(), kLoop) << "held: the loop goes on";
  EXPECT_FALSE(NeutralPending(f.Owner()));
  input.PushFrame(0);
  move->Ctrl();
  EXPECT_EQ(f.Owner().GetCurrentAnmId(), kEnd) << "released: the end starts in that step";
  EXPECT_FALSE(NeutralPending(f.Owner())) << "and the move goes on";
  move->Ctrl();
  EXPECT_TRUE(NeutralPending(f.Owner())) << "until the end animation has played";
}

TEST(StandSpecialMove, AComputerLeavesTheLoopUnlessItsClassKeepsIt) {
  for (bool keeps : {false, true}) {
    SCOPED_TRACE(keeps ? "the class keeps the loop" : "the class does not");
    StandFixture f;
    PrepareOwner(f);
    kxCpuActionNameTable::Get().Build();
    ASSERT_NE(f.Owner().SetupCpu(), 0);
    kxCpuSequencer& cpu = f.Owner().GetCpuPlayer()->GetSequencer();
    // A running step that holds for 30 frames.
    kxCpuActionDefMap defs;
    kxCpuPattern pattern;
    testsupport::BuildCpuActionDefs({{{"uid", "Hold"}, {"id", "ATK_L"}, {"keepTime", "30"}}}, &defs);
    testsupport::BuildCpuPattern(
        {{{"rid", "1"}, {"Position", "NEAR"}, {"OpStatus", "NEUTRAL"}, {"Rate", "1"}, {"Act1", "Hold"}}}, defs,
        &pattern);
    cpu.SetRow(&pattern.rows.front());
    int32_t requested = 0;
    cpu.Update(&f.Owner(), &requested);
    cpu.OnActionChanged(&f.Owner(), kxPlayerActionRequest{1, 0, -1}, kxPlayerActionRequest{49, 0, -1});
    ASSERT_EQ(cpu.IsRunning(), 1);
    ASSERT_EQ(cpu.IsWithinKeepTime(0), 1);

    KeepingLoopMove move(&f.Owner(), &f.Owner().GetActionManager(), "loop", 6);
    move.keeps = keeps;
    move.SetAnimationIds(kStart, kLoop, kEnd);
    move.standActionId = kStandAttack;
    move.loopPushingTrigger = 1;
    move.waitEndStandSpm = 0;
    move.Begin(1, nullptr);
    f.Owner().anmEnded = true;
    // The loop starts and, in the same step, the controller's hold decides.
    move.Ctrl();
    const std::vector<int32_t> played =
        keeps ? std::vector<int32_t>{kStart, kLoop} : std::vector<int32_t>{kStart, kLoop, kEnd};
    EXPECT_EQ(f.Owner().played, played);
    move.Ctrl();
    EXPECT_EQ(f.Owner().GetCurrentAnmId(), keeps ? kLoop : kEnd) << "the next step";
    cpu.SetRow(nullptr);
    f.Owner().ReleaseCpu();
    kxCpuActionNameTable::Get().Clear();
  }
}

TEST(StandSpecialMove, AForcedEndSendsTheStandBackExceptIntoStandRush) {
  struct Case {
    const char* name;
    const char* forced;
    int32_t next;
    int32_t rush;
    bool standSent;
  };
  const Case cases[] = {
      {"not forced", "false", 1, 0, false},
      {"forced, ending into neutral", "true", 1, 0, true},
      {"forced, ending into stand rush", "true", kStandRushStart, 0, false},
      {"forced while stand rush runs", "true", 1, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StandFixture f;
    kxPlAct_SpecialMove* move =
        LoadStandMove(f.Owner(), "standSpm", {{"standActID", "4"}, {"forcedEndStandSPM", c.forced}});
    ASSERT_NE(move, nullptr);
    f.Owner().standRush = c.rush;
    move->End(c.next, nullptr);
    EXPECT_EQ(NeutralPending(f.Stand()), c.standSent);
  }
}

TEST(StandSpecialMove, TheExecutionTypeDecidesOutsideStandRushOnly) {
  struct Case {
    const char* name;
    const char* execType;
    const char* rushPermission;  // null: left out
    int32_t standOut, rush;
    bool innerExecutable;
    bool executable;
  };
  const Case cases[] = {
      {"either, Stand in", "3", nullptr, 0, 0, true, true},
      {"Stand-on move, Stand in", "1", nullptr, 0, 0, true, false},
      {"Stand-on move, Stand out", "1", nullptr, 1, 0, true, true},
      {"Stand-off move, Stand out", "2", nullptr, 1, 0, true, false},
      {"Stand-off move, Stand in", "2", nullptr, 0, 0, true, true},
      {"the move itself refuses", "3", nullptr, 0, 0, false, false},
      {"stand rush without the permission", "3", nullptr, 1, 1, true, false},
      {"stand rush, permitted, the execution type not asked", "2", "true", 1, 1, true, true},
      {"stand rush, permitted, the move itself refuses", "3", "true", 1, 1, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StandFixture f;
    testsupport::SpmIdSpec decorator{"spm", "1", "standExecutability"};
    decorator.extra = {{"execType", c.execType}};
    if (c.rushPermission != nullptr) decorator.extra.push_back({"bCanExecStandRushMode", c.rushPermission});
    SpmAttributes inner;
    if (c.innerExecutable) inner.push_back({"standActID", "4"});
    kxPlAct_SpecialMove* move = LoadStandMove(f.Owner(), "standSpm", inner, {decorator});
    ASSERT_NE(move, nullptr);
    ASSERT_NE(IsKindOf<kxPlAct_SPMD_Executability_Stand>(move), nullptr);
    f.Owner().standOut = c.standOut;
    f.Owner().standRush = c.rush;
    EXPECT_EQ(move->IsExecutable(5), c.executable);
  }
}

TEST(StandSpecialMove, TheStandRushPermissionLiftsTheBlockOfTheDecoratedMove) {
  struct Case {
    const char* name;
    const char* permission;
    int32_t blocked;
  };
  const Case cases[] = {{"permitted", "true", 0}, {"not permitted", "false", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StandFixture f;
    ASSERT_EQ(f.Owner().standRushBlockTable[kSpm], 1);
    testsupport::SpmIdSpec decorator{"spm", "1", "standExecutability"};
    decorator.extra = {{"bCanExecStandRushMode", c.permission}};
    ASSERT_NE(LoadStandMove(f.Owner(), "standSpm", {{"standActID", "4"}}, {decorator}), nullptr);
    EXPECT_EQ(f.Owner().standRushBlockTable[kSpm], c.blocked);
    EXPECT_EQ(f.Owner().standRushBlockTable[kSpm + 1], 1) << "other moves stay blocked";
  }
}

TEST(StandSpecialMove, TheStyleRegistersTheSuperAttackStandVariants) {
  StandFixture f;
  f.Owner().RegisterActions(nullptr);
  kxPlayerActionManager& m = f.Owner().GetActionManager();
  auto* gauge = IsKindOf<kxPlAct_SPMD_ConsumptionGauge>(m.GetAction(124));
  ASSERT_NE(gauge, nullptr);
  EXPECT_NE(IsKindOf<kxPlAct_GHHA_S_Stand>(gauge->GetInner()), nullptr);
  EXPECT_FLOAT_EQ(gauge->startConsumption, 200.0f);
  EXPECT_NE(IsKindOf<kxPlAct_GHHA_L_Stand>(m.GetAction(125)), nullptr);
  EXPECT_NE(IsKindOf<kxPlAct_GHHA_F_Stand>(m.GetAction(126)), nullptr);
  bool groundCommand = false;
  for (const kxSpmCommandRecord& r : f.Owner().GetSpecialMoveCommands(false))
    if (r.actionId == 124 && r.condition == 1 && r.command.steps.size() == 3) groundCommand = true;
  EXPECT_TRUE(groundCommand);
}

TEST(StandSpecialMove, TheSuperAttackKeepsTheStandHiddenUntilTheLeaderEnds) {
  struct Case {
    const char* name;
    int32_t startEndsInto;
    bool outAfterStart;
  };
  const Case cases[] = {{"the strike missed", 1, true}, {"the leader takes over", 125, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StandFixture f;
    f.Owner().standOut = 1;
    kxPlAct_GHHA_S_Stand start(&f.Owner(), &f.Owner().GetActionManager(), "GHHA_Start", 6);
    start.Begin(1, nullptr);
    EXPECT_FALSE(f.Owner().IsStandOut()) << "the Stand is put away for the cut-in";
    start.End(c.startEndsInto, nullptr);
    EXPECT_EQ(f.Owner().IsStandOut(), c.outAfterStart);
    if (c.startEndsInto != 125) continue;
    kxPlAct_GHHA_L_Stand leader(&f.Owner(), &f.Owner().GetActionManager(), "GHHA_Leader", 6);
    leader.End(1, nullptr);
    EXPECT_TRUE(f.Owner().IsStandOut()) << "the leader's end brings it back";
  }
}

TEST(StandSpecialMove, TheCaughtSideSendsItsStandAway) {
  StandFixture f;
  f.Owner().standOut = 1;
  kxPlAct_GHHA_F_Stand follow(&f.Owner(), &f.Owner().GetActionManager(), "GHHA_Follow", 7);
  follow.Begin(124, nullptr);
  EXPECT_EQ(f.Owner().standOut, 0);
  EXPECT_EQ(std::string(f.Stand().GetRequestedStandState().c_str()), "Out");
}

}  // namespace
