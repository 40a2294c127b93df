// The flying fighter of ids 13 and 14 as the battle makes it: through its
// character-factory slot from its generated files, facing the stand-in on
// the duel harness's floor. Its flight begun by its own take-off move's
// motion commands, the flight's request rules and height cap, the flight
// move, the transformation into its second form, its special moves and
// decorators, the flight actions replaced from their own steps, and the
// duel replayed bit for bit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "actionduel.h"
#include "battle/player/health/kxhealthfactory.h"
#include "battle/player/kxcharacterfactory.h"
#include "battle/player/kxgameobjdraw.h"
#include "battle/player/kxpart2_player/xeq/actioncommand/kxplact_2_xeq_flyingnut.h"
#include "battle/player/kxpart2_player/xeq/actioncommand/kxplact_2_xeq_flyingrun.h"
#include "battle/player/kxpart2_player/xeq/actioncommand/kxplact_2_xeq_spm01.h"
#include "battle/player/kxpart2_player/xeq/actioncommand/kxplact_2_xeq_spm03.h"
#include "battle/player/kxpart2_player/xeq/actioncommand/kxplact_2_xeq_spm04.h"
#include "battle/player/kxpart2_player/xeq/actioncommand/kxplact_2_xeq_spmd_executability.h"
#include "battle/player/kxpart2_player/xeq/actioncommand/kxplact_2_xeq_spmd_hitderived.h"
#include "battle/player/kxpart2_player/xeq/actioncommand/kxplact_2_xeq_spmhighjump.h"
#include "battle/player/kxpart2_player/xeq/kxplayer_2_xeq.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_nut.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_run.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/action/kxspmdata.h"
#include "battle/duelmanager/kxduelinput.h"
#include "battle/player/damage/kxdamageinfo.h"
#include "battle/player/kxcharacter_base/kxcharactereffect.h"
#include "battle/scene/kxscenebattle.h"
#include "cmn/kxhealthrequest.h"
#include "duelharness.h"
#include "fightertablebuilder.h"
#include "rosterduel.h"

namespace {

using namespace testsupport;

constexpr int32_t kXeqId = 13;
constexpr int32_t kXeqStandIn = 2;
// Special moves 1 to 5 are actions 67 to 71.
constexpr int32_t kTakeOff = 67, kHighJump = 68, kChange = 69, kFollowUp = 70, kSecondOnly = 71;

DuelFighterData XeqData() {
  DuelFighterData data = SyntheticDuelFighterData();
  data.roster = {kXeqId};
  data.standInId = kXeqStandIn;
  return data;
}

using rosterduel::HealthConditions;

void StartXeqDuel(DuelHarness& h, uint32_t seed, bool threaded, uint32_t cpuSides = 0) {
  h.SetSides(kXeqId, kXeqStandIn);
  h.Start(seed, threaded, cpuSides);
  rosterduel::FaceEachOther(h);
}

// The take-off's command: down, down-forward, forward and light.
std::vector<PadRow> TakeOffRows(const kxPlayer& p, int32_t from) {
  const uint32_t light = p.GetInput().GetButtonMask(5);
  return {{from, kPadDown, {}},
          {from + 1, kPadDown | kPadRight, {}},
          {from + 2, kPadRight, {}},
          {from + 3, kPadRight | light, {}},
          {from + 5, 0, {}}};
}

class XeqFighter : public ::testing::Test {
 protected:
  XeqFighter() : data_(XeqData()), h_(60, &data_) {}
  kxPlayer_2_XEQ& Xeq() { return static_cast<kxPlayer_2_XEQ&>(h_.Fighter(0)); }
  // Starts the duel and flies with the take-off move; false when the
  // fighter is not hovering after it.
  bool TakeOff(uint32_t seed, bool threaded = false) {
    StartXeqDuel(h_, seed, threaded);
    h_.Pads().SetFrames(0, MakePadFrames(TakeOffRows(h_.Fighter(0), 0), 200));
    for (int32_t i = 0; i < 200; ++i) {
      h_.Step();
      if (Xeq().flying != 0 && Xeq().GetActionManager().GetCurrentId() == kPlActNut) return true;
    }
    return false;
  }
  HealthConditions conditions_;
  DuelFighterData data_;
  DuelHarness h_;
};

TEST_F(XeqFighter, TakeOffFliesThroughItsMotionCommands) {
  ASSERT_TRUE(TakeOff(21));
  kxPlayer_2_XEQ& x = Xeq();
  EXPECT_STREQ(x.GetTypeInfo()->name, "kxPlayer_2_XEQ");
  EXPECT_EQ(x.flightParams[0], 9.0f);
  EXPECT_EQ(x.flightParams[1], -7.0f);
  EXPECT_EQ(x.flightParams[2], 6.0f);
  EXPECT_NE(IsKindOf<kxPlAct_2_XEQ_FlyingNut>(x.GetActionManager().GetAction(kPlActNut)), nullptr);
  EXPECT_NE(IsKindOf<kxPlAct_2_XEQ_FlyingRun>(x.GetActionManager().GetAction(kPlActRun)), nullptr);
  EXPECT_GT(x.GetPositionRef().z, 10.0f) << "in the air";
  const float height = x.GetPositionRef().z;
  for (int32_t i = 0; i < 20; ++i) h_.Step();
  EXPECT_EQ(x.flying, 1);
  EXPECT_EQ(x.GetPositionRef().z, height) << "no gravity while hovering";
}

// The auto-combo's current step, which only the auto-combo moves on.
struct EasyBeatIndex : kxPlayer {
  static int32_t kxPlayer::*Member() { return &EasyBeatIndex::m_easyBeatIndex; }
};

// A motion record of the fighter's own timed commands.
kxMotionEventRecord Command(const char* name, std::vector<int32_t> values = {}) {
  kxMotionEventRecord r{};
  std::snprintf(r.text, sizeof r.text, "%s", name);
  values.resize(5, 0);
  r.a0 = values[0];
  r.a1 = values[1];
  r.a2 = values[2];
  r.a3 = values[3];
  r.a4 = values[4];
  return r;
}

// Puts the fighter in the air at `height`, still, and starts the flight by
// its motion command.
void FlyAt(DuelHarness& h, kxPlayer_2_XEQ& x, float height) {
  const zokxVector3 at = x.GetPositionRef();
  x.SetPosition(zokxVector3(at.x, at.y, height));
  x.SetGroundState(kxCharacterBase::kInAir);
  x.GetMovement().verticalSpeed = 0.0f;
  x.Hover();
  const kxMotionEventRecord params = Command("FLYING_PARAM1", {9, -7, 6, 6});
  x.ExecMotionCommand(&params, nullptr);
  const kxMotionEventRecord start = Command("FLYING_START");
  x.ExecMotionCommand(&start, nullptr);
  x.GetActionManager().RequestAction(kPlActNut, 0);
  x.GetActionManager().ApplyRequest();
  (void)h;
}

TEST_F(XeqFighter, FlightAboveTheCapBlendsDownToItOverThreeDuelFrames) {
  struct Case {
    const char* what;
    float start;
    bool blended;
  };
  const Case cases[] = {{"begun at 200", 200.0f, true}, {"begun at 150", 150.0f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartXeqDuel(h_, 22, false);
    kxPlayer_2_XEQ& x = Xeq();
    FlyAt(h_, x, c.start);
    ASSERT_EQ(x.flying, 1);
    EXPECT_EQ(x.heightBlendFrames, c.blended ? 3 : 0);
    // Every frame is half a duel frame.
    std::vector<float> heights;
    for (int32_t i = 0; i < 10; ++i) {
      h_.Step();
      heights.push_back(x.GetPositionRef().z);
    }
    if (c.blended) {
      EXPECT_EQ(heights.front(), 200.0f) << "drawn where it began on the first logic frame";
      EXPECT_GT(heights[5], 170.0f);
      EXPECT_EQ(heights[6], 170.0f) << "at the cap 3 duel frames after the first";
      EXPECT_GT(heights[2], 170.0f) << "blended, not cut";
      for (size_t i = 1; i < heights.size(); ++i) EXPECT_LE(heights[i], heights[i - 1]);
    } else {
      for (float z : heights) EXPECT_LE(z, 170.0f);
    }
    EXPECT_EQ(heights.back(), std::min(c.start, 170.0f));
  }
}

TEST_F(XeqFighter, FlightRequestsFollowTheFlightRules) {
  struct Case {
    const char* what;
    int32_t attacksStarted;  // attacks begun in this flight before the request
    int32_t request;
    bool stillFlying;
    int32_t pending;  // 0: no pending request
  };
  const Case cases[] = {
      {"the third attack", 2, 50, true, 50},
      {"the attack after the third", 3, 49, false, 0},
      {"anything else after the third", 3, 17, false, kPlActFall},
      {"the forced fall", 0, kxPlayer_2_XEQ::kForcedFallId, false, kPlActFall},
      {"a fall", 0, kPlActFall, true, kPlActNut},
      {"a crash reaction", 0, 25, false, 25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartXeqDuel(h_, 23, false);
    kxPlayer_2_XEQ& x = Xeq();
    FlyAt(h_, x, 120.0f);
    kxPlayerActionManager& m = x.GetActionManager();
    for (int32_t i = 0; i < c.attacksStarted; ++i) {
      m.RequestAction(49 + i % 3, 0);
      m.ApplyRequest();
    }
    ASSERT_EQ(x.flightAttackCount, c.attacksStarted);
    ASSERT_EQ(x.flying, 1);
    m.RequestAction(c.request, 0);
    EXPECT_EQ(x.flying != 0, c.stillFlying);
    EXPECT_EQ(m.IsPendingValid() ? m.GetPending().id : 0, c.pending);
  }
}

TEST_F(XeqFighter, FlightEndsOnTheStyleButtonLowGaugeAndAnAirHit) {
  struct Case {
    const char* what;
    bool styleButton;
    float gauge;
    bool hit;
    int32_t action;  // the fighter's action once the flight ended
  };
  const Case cases[] = {
      {"the style button", true, 100.0f, false, kPlActFall},
      {"less than one gauge", false, 0.5f, false, kPlActFall},
      {"an air hit", false, 100.0f, true, 27},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartXeqDuel(h_, 24, false);
    kxPlayer_2_XEQ& x = Xeq();
    FlyAt(h_, x, 120.0f);
    x.SetGauge(c.gauge);
    if (c.styleButton) h_.Pads().SetFrames(0, MakePadFrames({{0, x.GetInput().GetButtonMask(9), {}}}, 20));
    if (c.hit) h_.ScriptAttack(1, DuelHarness::ScriptedAttack{});
    int32_t frames = 0;
    while (x.flying != 0 && frames < 40) {
      h_.Step();
      ++frames;
    }
    ASSERT_EQ(x.flying, 0);
    if (!c.styleButton && !c.hit) {
      EXPECT_LE(frames, 2) << "at the next even duel frame";
    }
    const kxPlayerActionManager& m = x.GetActionManager();
    const int32_t now = m.IsPendingValid() ? m.GetPending().id : m.GetCurrentId();
    EXPECT_TRUE(now == c.action || m.GetCurrentId() == c.action)
        << "current " << m.GetCurrentId() << " pending " << now;
    EXPECT_NE(IsKindOf<kxPlAct_Nut>(m.GetAction(kPlActNut)), nullptr) << "the common hover is back";
  }
}

TEST_F(XeqFighter, FlightMoveSteersByTheStick) {
  StartXeqDuel(h_, 25, false);
  kxPlayer_2_XEQ& x = Xeq();
  FlyAt(h_, x, 100.0f);
  h_.Pads().SetFrames(0, MakePadFrames({{0, kPadUp | kPadRight, {}}, {8, 0, {}}}, 20));
  const float startX = x.GetPositionRef().x;
  const float startZ = x.GetPositionRef().z;
  for (int32_t i = 0; i < 12; ++i) h_.Step();
  const kxPlayerActionManager& m = x.GetActionManager();
  ASSERT_EQ(m.GetCurrentId(), kPlActRun);
  EXPECT_NE(IsKindOf<kxPlAct_2_XEQ_FlyingRun>(m.GetCurrentAction()), nullptr);
  EXPECT_EQ(x.GetMovement().forwardSpeed, x.flightParams[0]);
  const int32_t anm = x.GetCurrentAnmId();
  EXPECT_TRUE(anm == kxPlAct_2_XEQ_FlyingRun::kTowardAnm || anm == kxPlAct_2_XEQ_FlyingRun::kAwayAnm) << anm;
  EXPECT_GT(x.GetPositionRef().x, startX) << "moving right";
  EXPECT_GT(x.GetPositionRef().z, startZ) << "rising";
  // Let go: back in the hover on the next logic frame.
  for (int32_t i = 0; i < 8 && m.GetCurrentId() != kPlActNut; ++i) h_.Step();
  int32_t steps = 0;
  while (m.GetCurrentId() == kPlActRun && steps < 10) {
    h_.Step();
    ++steps;
  }
  EXPECT_EQ(m.GetCurrentId(), kPlActNut);
  EXPECT_EQ(x.flying, 1);
}

// The computer's flight move, on a side the character factory made as the
// game makes a computer's fighter: its CPU file's run carries the general
// values (100, 20, 60), so it steers toward the point 100 units before the
// enemy for at most 60 steps and stops once within 20 units of it.
TEST_F(XeqFighter, ComputerFlightMoveSteersTowardTheEnemyWithinItsLimits) {
  StartXeqDuel(h_, 31, false, 1u);
  kxPlayer_2_XEQ& x = Xeq();
  ASSERT_NE(x.GetCpu(), nullptr) << "a computer-controlled flying fighter";
  FlyAt(h_, x, 100.0f);
  const kxPlayerActionManager& m = x.GetActionManager();
  auto* run = IsKindOf<kxPlAct_2_XEQ_FlyingRun>(m.GetAction(kPlActRun));
  ASSERT_NE(run, nullptr);
  int32_t i = 0;
  while (i < 600 && m.GetCurrentAction() != run) {
    h_.Step();
    ++i;
  }
  ASSERT_EQ(m.GetCurrentAction(), run) << "the computer picked its run while flying";
  EXPECT_EQ(run->cpuTolerance, 20.0f);
  EXPECT_LE(run->cpuCountdown, 60);
  EXPECT_GE(run->cpuCountdown, 58) << "counting down from 60";
  const kxPlayer& enemy = h_.Fighter(1);
  const zokxVector3 enemyAt = enemy.GetPositionRef();
  EXPECT_NEAR(std::fabs(run->cpuTarget.x - enemyAt.x), 100.0f, 0.01f) << "100 units before the enemy";
  EXPECT_EQ(run->cpuTarget.z, kxPlAct_2_XEQ_FlyingRun::kCpuTargetHeight);
  auto gapToTarget = [&] {
    const zokxVector3& at = x.GetPositionRef();
    return zokxVector3(at.x - run->cpuTarget.x, at.y - run->cpuTarget.y, at.z - run->cpuTarget.z).Length();
  };
  const float startGap = gapToTarget();
  int32_t frames = 0;
  while (m.GetCurrentAction() == run && frames < 200) {
    h_.Step();
    ++frames;
  }
  ASSERT_NE(m.GetCurrentAction(), run) << "the flight move stops";
  EXPECT_LE(frames, 2 * 60 + 2) << "at most 60 logic steps";
  const float gap = gapToTarget();
  EXPECT_LT(gap, startGap);
  EXPECT_TRUE(gap <= 20.0f + x.flightParams[0] || run->cpuCountdown <= 0)
      << "stopped within reach of the point (" << gap << ") or out of steps";
  EXPECT_EQ(x.flying, 1) << "back in the hover";
}

// Costumes other than 0 attach the second hair from the fighter's own body
// file; costume 0 attaches nothing.
TEST_F(XeqFighter, CostumesOtherThanZeroWearTheSecondHair) {
  struct Case {
    const char* what;
    int32_t costume;
    bool hair;
  };
  for (const Case& c : {Case{"costume 0", 0, false}, Case{"costume 1", 1, true}}) {
    SCOPED_TRACE(c.what);
    h_.SetCostumes(c.costume, 0);
    StartXeqDuel(h_, 32, false);
    const kxGameObjDraw* model = Xeq().GetModel();
    ASSERT_NE(model, nullptr);
    const kxAnmMirror& mirror = const_cast<kxGameObjDraw*>(model)->GetMainPlayer();
    bool found = false;
    for (uint32_t a = 0; a < mirror.GetAttachmentCount(); ++a) {
      const kxAnmMirror::AttachmentRecord* record = mirror.GetAttachment(a);
      if (std::string(record->name.c_str()) != "2xeq01_hair2") continue;
      found = true;
      EXPECT_NE(record->clump, nullptr) << "the clump of the body file";
    }
    EXPECT_EQ(found, c.hair);
  }
  h_.SetCostumes(0, 0);
}

TEST_F(XeqFighter, TransformationWaitsForTheNeutralStanceAndLastsTheRound) {
  StartXeqDuel(h_, 26, false);
  kxPlayer_2_XEQ& x = Xeq();
  const uint32_t heavy = x.GetInput().GetButtonMask(7);
  h_.Pads().SetFrames(0, MakePadFrames({{0, kPadRight, {}},
                                        {1, kPadDown, {}},
                                        {2, kPadDown | kPadRight, {}},
                                        {3, kPadDown | kPadRight | heavy, {}},
                                        {5, 0, {}}},
                                       200));
  bool requestedInMove = false;
  for (int32_t i = 0; i < 300 && x.ultimateActive == 0; ++i) {
    h_.Step();
    if (x.ultimateRequested != 0 && x.GetActionManager().GetCurrentId() == kChange) requestedInMove = true;
  }
  ASSERT_EQ(x.ultimateActive, 1);
  EXPECT_TRUE(requestedInMove) << "requested by the move's command, started after it";
  EXPECT_EQ(x.GetMotionSetIndex(), 2) << "the second form's motion table";
  ASSERT_NE(x.GetMotionSet(2).rows, nullptr);
  EXPECT_EQ(x.GetActionManager().IsEnabled(kxPlayer_2_XEQ::kGhhaStartId), 0);
  x.SetActionsEnabled(1);
  EXPECT_EQ(x.GetActionManager().IsEnabled(kxPlayer_2_XEQ::kGhhaStartId), 0) << "stays off";
  EXPECT_EQ(x.GetActionManager().IsEnabled(50), 1);
  // The auto-combo's third step is action 85; the fourth ends it.
  struct Step {
    int32_t index, action, button;
  };
  for (const Step& s : {Step{1, 51, 7}, Step{2, 85, 7}, Step{3, 0, 0}}) {
    x.*EasyBeatIndex::Member() = s.index;
    int32_t action = -1, button = -1, value = -1;
    x.GetEasyBeatStep(&action, &button, &value);
    EXPECT_EQ(action, s.action) << "step " << s.index;
    EXPECT_EQ(button, s.button) << "step " << s.index;
  }
  // The next round: the first form's body and table again.
  x.ResetStatusForRound();
  EXPECT_EQ(x.ultimateActive, 0);
  EXPECT_EQ(x.GetMotionSetIndex(), 0);
  EXPECT_EQ(x.GetActionManager().IsEnabled(kxPlayer_2_XEQ::kGhhaStartId), 1);
  EXPECT_EQ(x.GetCharaId(), kXeqId);
}

TEST_F(XeqFighter, EachIdMakesTheClassWithItsMoveChains) {
  for (int32_t id : {kXeqId, kxPlayer_2_XEQ::kSecondFormId}) {
    SCOPED_TRACE(id);
    const kxCharacterFactory::Creator creator = kxCharacterFactory::GetCreator(id);
    ASSERT_NE(creator, nullptr);
  }
  StartXeqDuel(h_, 27, false);
  kxPlayer_2_XEQ& x = Xeq();
  const kxPlayerActionManager& m = x.GetActionManager();
  EXPECT_NE(IsKindOf<kxPlAct_2_XEQ_SPM01>(m.GetAction(kTakeOff)), nullptr);
  EXPECT_NE(IsKindOf<kxPlAct_2_XEQ_SPMHighJump>(m.GetAction(kHighJump)), nullptr);
  const auto* gate = IsKindOf<kxPlAct_2_XEQ_SPMD_Executability>(m.GetAction(kChange));
  ASSERT_NE(gate, nullptr);
  EXPECT_EQ(gate->execType, 1);
  const auto* derived = IsKindOf<kxPlAct_2_XEQ_SPMD_HitDerived>(m.GetAction(kFollowUp));
  ASSERT_NE(derived, nullptr);
  EXPECT_NE(IsKindOf<kxPlAct_2_XEQ_SPM04>(derived->GetInner()), nullptr);
  EXPECT_EQ(derived->hitDrvID1, kxSpmData::ParseSpmActionId("1"));
  EXPECT_EQ(derived->waitCancelFlag, 1);
  const auto* second = IsKindOf<kxPlAct_2_XEQ_SPMD_Executability>(m.GetAction(kSecondOnly));
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->execType, 4);
  EXPECT_NE(IsKindOf<kxPlAct_2_XEQ_SPM03>(second->GetInner()), nullptr);
  EXPECT_EQ(kxPlAct_2_XEQ_SPM04::changeAnmM, kxSpmData::ParseSpmAnimationId("8"));
  EXPECT_EQ(x.GetConstParam().GetFloat("flyingCsmGauge"), -0.1f);
  // The second form's table was read into variant 2 at set-up.
  ASSERT_NE(x.GetMotionSet(2).rows, nullptr);
  EXPECT_EQ(x.GetMotionSetIndex(), 0);
  // Costume 0: no part hidden.
  EXPECT_EQ(x.GetCostume(), 0);
}

TEST_F(XeqFighter, ExecutabilityGateFollowsFormAndMode) {
  StartXeqDuel(h_, 28, false);
  kxPlayer_2_XEQ& x = Xeq();
  auto* gate = IsKindOf<kxPlAct_2_XEQ_SPMD_Executability>(x.GetActionManager().GetAction(kChange));
  ASSERT_NE(gate, nullptr);
  struct Case {
    int32_t execType;
    bool ultimate;
    int32_t mode;
    bool executable;
  };
  const Case cases[] = {
      {4, true, 0, true},   {4, false, 0, false}, {1, true, 0, false}, {2, false, 1, true},
      {2, false, 0, false}, {2, false, 2, false}, {3, false, 2, true}, {1, false, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "execType " << c.execType << " ultimate " << c.ultimate << " mode " << c.mode);
    gate->execType = c.execType;
    x.ultimateActive = c.ultimate ? 1 : 0;
    x.SetModeState(c.mode);
    EXPECT_EQ(gate->IsExecutable(7), c.executable);
  }
  x.ultimateActive = 0;
  x.SetModeState(0);
}

TEST_F(XeqFighter, FollowUpMovesWaitForTheDerivedWindow) {
  StartXeqDuel(h_, 29, false);
  kxPlayer_2_XEQ& x = Xeq();
  kxPlayerActionManager& m = x.GetActionManager();
  ASSERT_TRUE(m.RequestActionEx(kFollowUp, 6, true, false, 0, -1));
  m.ApplyRequest();
  ASSERT_EQ(m.GetCurrentId(), kFollowUp);
  auto* derived = IsKindOf<kxPlAct_2_XEQ_SPMD_HitDerived>(m.GetCurrentAction());
  ASSERT_NE(derived, nullptr);
  // The trigger with the window closed: it waits.
  derived->OnMotionEvent(0, 0);
  EXPECT_EQ(derived->ready, 1);
  EXPECT_FALSE(m.IsPendingValid());
  h_.Step();
  h_.Step();
  EXPECT_FALSE(m.IsPendingValid()) << "still closed";
  // The window opens: the medium follow-up motion once, and the derived move.
  const kxCancelMaskEvent open{-1, kxPlAct_2_XEQ_SPMD_HitDerived::kDerivedWindow, kxCancelMaskEvent::kSet, 0u, 0u};
  m.AddInputCommand(&open);
  ASSERT_TRUE(m.HasCancelFlag(kxPlAct_2_XEQ_SPMD_HitDerived::kDerivedWindow));
  derived->Ctrl();
  EXPECT_EQ(x.GetCurrentAnmId(), kxPlAct_2_XEQ_SPM04::changeAnmM);
  EXPECT_TRUE(m.IsPendingValid());
  EXPECT_EQ(m.GetPending().id, derived->hitDrvID1);
  x.StartAnm(41);
  derived->Ctrl();
  EXPECT_EQ(x.GetCurrentAnmId(), 41) << "switched once per run";
}

TEST_F(XeqFighter, HighJumpHoversOnceItsRiseEnds) {
  StartXeqDuel(h_, 30, false);
  kxPlayer_2_XEQ& x = Xeq();
  kxPlayerActionManager& m = x.GetActionManager();
  ASSERT_TRUE(m.RequestActionEx(kHighJump, 7, true, false, 0, -1));
  m.ApplyRequest();
  ASSERT_EQ(m.GetCurrentId(), kHighJump);
  bool roseInJump = false;
  for (int32_t i = 0; i < 200 && x.flying == 0; ++i) {
    h_.Step();
    if (m.GetCurrentId() == kHighJump && x.GetMovement().verticalSpeed > 0.0f) roseInJump = true;
    if (x.flying == 0) {
      EXPECT_TRUE(m.GetCurrentId() == kHighJump || m.GetCurrentId() == 9) << m.GetCurrentId();
    }
  }
  ASSERT_EQ(x.flying, 1);
  EXPECT_TRUE(roseInJump);
  EXPECT_FALSE(x.GetMovement().verticalSpeed > 0.0f) << "at the top of the jump";
  h_.Step();
  h_.Step();
  EXPECT_EQ(m.GetCurrentId(), kPlActNut);
  EXPECT_GT(x.GetPositionRef().z, 10.0f);
}

// An action that replaces its own slot from its own step, and logs who
// begins and ends.
struct SlotLog {
  std::vector<std::string> lines;
};
class SelfReplacingAction : public kxPlayerActionCommand {
 public:
  SelfReplacingAction(kxPlayer* owner, kxPlayerActionManager* manager, SlotLog* log, const char* tag)
      : kxPlayerActionCommand(owner, manager, "Nut", 1), log_(log), tag_(tag) {}
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override {
    kxPlayerActionCommand::Begin(previousId, previous);
    log_->lines.push_back(std::string("begin ") + tag_);
  }
  void End(int32_t nextId, kxPlayerActionCommand* next) override {
    log_->lines.push_back(std::string("end ") + tag_);
    kxPlayerActionCommand::End(nextId, next);
  }
  bool Ctrl() override {
    if (replace_) {
      replace_ = false;
      manager->RegisterAction(kPlActNut, kxNew<SelfReplacingAction>(owner, manager, log_, "second"));
      manager->RegisterAction(kPlActNut, kxNew<SelfReplacingAction>(owner, manager, log_, "third"));
      // Still alive: its own step goes on.
      log_->lines.push_back(std::string("replaced ") + tag_);
    }
    return true;
  }
  bool replace_ = false;

 private:
  SlotLog* log_;
  const char* tag_;
};

TEST_F(XeqFighter, ARunningActionReplacedInItsSlotEndsAtTheNextChange) {
  StartXeqDuel(h_, 31, false);
  kxPlayer& x = h_.Fighter(0);
  kxPlayerActionManager& m = x.GetActionManager();
  SlotLog log;
  auto* first = kxNew<SelfReplacingAction>(&x, &m, &log, "first");
  ASSERT_TRUE(m.RegisterAction(kPlActNut, first));
  m.RequestAction(kPlActLand, 0);
  m.ApplyRequest();
  m.RequestAction(kPlActNut, 0);
  m.ApplyRequest();
  ASSERT_EQ(m.GetCurrentAction(), first);
  first->replace_ = true;
  first->Ctrl();
  // The next change ends the object that began; the waiting one begins.
  m.RequestAction(kPlActNut, 0);
  m.ApplyRequest();
  const std::vector<std::string> expected = {"begin first", "replaced first", "end first", "begin third"};
  EXPECT_EQ(log.lines, expected);
}

TEST_F(XeqFighter, FlightsEndedFromTheirOwnStepsRunClean) {
  struct Case {
    const char* what;
    bool byHit;
  };
  for (const Case& c : {Case{"landing in the hover", false}, Case{"a hit in the hover", true}}) {
    SCOPED_TRACE(c.what);
    StartXeqDuel(h_, 32, c.byHit);
    kxPlayer_2_XEQ& x = Xeq();
    FlyAt(h_, x, c.byHit ? 120.0f : 3.0f);
    if (c.byHit) {
      h_.ScriptAttack(1, DuelHarness::ScriptedAttack{});
    } else {
      // On the ground in the hover: it lands.
      x.SetGroundState(kxCharacterBase::kStanding);
    }
    for (int32_t i = 0; i < 60 && x.flying != 0; ++i) h_.Step();
    ASSERT_EQ(x.flying, 0);
    for (int32_t i = 0; i < 10; ++i) h_.Step();
    const kxPlayerActionManager& m = x.GetActionManager();
    EXPECT_NE(m.GetCurrentId(), kPlActNut) << "the hover has ended";
    EXPECT_NE(IsKindOf<kxPlAct_Nut>(m.GetAction(kPlActNut)), nullptr);
    EXPECT_NE(IsKindOf<kxPlAct_Run>(m.GetAction(kPlActRun)), nullptr);
  }
}

TEST_F(XeqFighter, AfterALandingInADecidedRoundTheNextRoundWalks) {
  StartXeqDuel(h_, 33, false);
  kxPlayer_2_XEQ& x = Xeq();
  FlyAt(h_, x, 40.0f);
  // The stand-in is knocked out: the round is decided.
  kxDuelJudge& judge = h_.Duel().GetJudge();
  judge.SetActive();
  DuelHarness::ScriptedAttack blow;
  blow.damage = 5000.0f;
  h_.ScriptAttack(0, blow);
  for (int32_t i = 0; i < 200 && judge.GetRecord(-1).result == 0; ++i) h_.Step();
  ASSERT_NE(judge.GetRecord(-1).result, 0) << "knocked out";
  kxPlayerActionManager& m = x.GetActionManager();
  ASSERT_NE(IsKindOf<kxPlAct_2_XEQ_FlyingNut>(m.GetCurrentAction()), nullptr);
  m.GetCurrentAction()->OnMotionEvent(9, 0);
  EXPECT_EQ(x.flying, 0);
  EXPECT_FALSE(m.IsPendingValid()) << "no landing request";
  EXPECT_NE(IsKindOf<kxPlAct_2_XEQ_FlyingRun>(m.GetAction(kPlActRun)), nullptr) << "the landing rule is kept";
  // The round reset.
  x.ResetDamageState();
  EXPECT_NE(IsKindOf<kxPlAct_Nut>(m.GetAction(kPlActNut)), nullptr);
  EXPECT_NE(IsKindOf<kxPlAct_Run>(m.GetAction(kPlActRun)), nullptr);
  x.SetPosition(zokxVector3(x.GetPositionRef().x, x.GetPositionRef().y, 0.0f));
  x.SetGroundState(kxCharacterBase::kStanding);
  m.RequestAction(kPlActNut, 0);
  m.ApplyRequest();
  m.RequestAction(kPlActRun, 0);
  m.ApplyRequest();
  EXPECT_EQ(m.GetCurrentId(), kPlActRun);
  EXPECT_NE(IsKindOf<kxPlAct_Run>(m.GetCurrentAction()), nullptr) << "it walks";
}

// A duel against the stand-in: take-off, a flight move up and forward, air
// blows in flight, a landing, then the transformation.
struct XeqRun {
  std::vector<uint32_t> sums;
  int32_t flewFrames = 0;
  bool transformed = false;
};

XeqRun RunXeqDuel(DuelHarness& h, uint32_t seed, bool threaded) {
  StartXeqDuel(h, seed, threaded);
  kxPlayer& p = h.Fighter(0);
  const uint32_t light = p.GetInput().GetButtonMask(5);
  const uint32_t heavy = p.GetInput().GetButtonMask(7);
  // The transformation first, then the flight in the second form.
  std::vector<PadRow> rows = {{0, kPadRight, {}},
                              {1, kPadDown, {}},
                              {2, kPadDown | kPadRight, {}},
                              {3, kPadDown | kPadRight | heavy, {}},
                              {5, 0, {}}};
  const std::vector<PadRow> takeOff = TakeOffRows(p, 60);
  rows.insert(rows.end(), takeOff.begin(), takeOff.end());
  const std::vector<PadRow> more = {
      {100, kPadUp | kPadRight, {}}, {110, 0, {}}, {120, light, {}}, {122, 0, {}}, {135, light, {}}, {137, 0, {}},
      {150, kPadDown, {}},           {200, 0, {}}};
  rows.insert(rows.end(), more.begin(), more.end());
  h.Pads().SetFrames(0, MakePadFrames(rows, 120));
  XeqRun run;
  auto& x = static_cast<kxPlayer_2_XEQ&>(p);
  for (int32_t i = 0; i < 600; ++i) {
    h.Step();
    run.sums.push_back(h.Checksum());
    if (x.flying != 0) ++run.flewFrames;
    if (x.ultimateActive != 0) run.transformed = true;
  }
  return run;
}

// The facing test the command input reads: in the air a flier goes by its
// facing side, like a fighter on the ground, while any other airborne
// fighter goes by its model's mirror flag. Turning the model alone makes
// the two differ.
TEST_F(XeqFighter, AFlierReadsItsFacingSideWhereAJumperReadsItsModel) {
  struct Case {
    const char* what;
    bool inAir, fly;
    bool byFacing;  // the answer follows the facing side, not the model
  };
  const Case cases[] = {
      {"on the ground", false, false, true},
      {"flying", true, true, true},
      {"airborne without flight", true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartXeqDuel(h_, 34, false);
    kxPlayer_2_XEQ& x = Xeq();
    if (c.fly) {
      FlyAt(h_, x, 120.0f);
    } else if (c.inAir) {
      const zokxVector3 at = x.GetPositionRef();
      x.SetPosition(zokxVector3(at.x, at.y, 120.0f));
      x.SetGroundState(kxCharacterBase::kInAir);
    }
    ASSERT_EQ(x.flying != 0, c.fly);
    const bool facing = x.GetFacing() == 0;
    ASSERT_EQ(x.GetModelFlip() != 0, facing) << "model and facing agree before the turn";
    x.TurnAround(1);
    ASSERT_NE(x.GetModelFlip() != 0, facing) << "the model alone turned";
    EXPECT_EQ(x.IsMirrored(), c.byFacing ? facing : !facing);
  }
}

// A stage gimmick's take-over (the call both fighters get) lands a flier:
// the landing is requested, the common hover and move are back and the
// air moves are free again; an airborne fighter that is not flying gets
// only the common take-over.
TEST_F(XeqFighter, AGimmicksTakeOverLandsAFlier) {
  struct Case {
    const char* what;
    bool fly;
  };
  for (const Case& c : {Case{"flying", true}, Case{"jumping", false}}) {
    SCOPED_TRACE(c.what);
    StartXeqDuel(h_, 35, false);
    kxPlayer_2_XEQ& x = Xeq();
    if (c.fly) {
      FlyAt(h_, x, 120.0f);
    } else {
      const zokxVector3 at = x.GetPositionRef();
      x.SetPosition(zokxVector3(at.x, at.y, 120.0f));
      x.SetGroundState(kxCharacterBase::kInAir);
    }
    x.Interrupt();
    EXPECT_EQ(x.flying, 0);
    const kxPlayerActionManager& m = x.GetActionManager();
    const int32_t now = m.IsPendingValid() ? m.GetPending().id : m.GetCurrentId();
    EXPECT_EQ(now == 12, c.fly) << "the landing; current " << m.GetCurrentId();
    EXPECT_NE(IsKindOf<kxPlAct_Nut>(m.GetAction(kPlActNut)), nullptr);
    EXPECT_NE(IsKindOf<kxPlAct_Run>(m.GetAction(kPlActRun)), nullptr);
    if (c.fly) {
      EXPECT_EQ(x.airAttackFlag, 0) << "landed: the air moves are not used up";
      EXPECT_EQ(x.airSpecialMoveUsed, 0);
    }
    for (int32_t i = 0; i < 6; ++i) h_.Step();
  }
}

// Battle rule 63 at the round's start: a start request of condition 63 in
// side 0's setting puts the first form on the ground and applies its
// pending request at once; without the rule, or in the second form,
// nothing changes.
TEST_F(XeqFighter, RoundStartRule63GroundsTheFirstForm) {
  struct Case {
    const char* what;
    int32_t condition;  // of the setting's second start request
    bool ultimate;
    bool grounded;
  };
  const Case cases[] = {
      {"rule 63", kxPlayer_2_XEQ::kGroundingRule, false, true},
      {"another rule", 62, false, false},
      {"rule 63 in the second form", kxPlayer_2_XEQ::kGroundingRule, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartXeqDuel(h_, 36, false);
    kxPlayer_2_XEQ& x = Xeq();
    kxDuelInput* setting = h_.Duel().GetDuelParam().GetPlayerParam(0);
    ASSERT_NE(setting, nullptr);
    kxHealthRequest requests[kxDuelInput::kRequests] = {};
    requests[1].conditionId = c.condition;
    setting->SetRequests(requests, kxDuelInput::kRequests, nullptr, 0);
    if (c.ultimate) x.StartUltimateMode();
    const zokxVector3 at = x.GetPositionRef();
    x.SetPosition(zokxVector3(at.x, at.y, 80.0f));
    x.SetGroundState(kxCharacterBase::kInAir);
    kxPlayerActionManager& m = x.GetActionManager();
    m.RequestAction(kPlActFall, 0);
    ASSERT_TRUE(m.IsPendingValid());
    kxSceneBattle::BeginFightersRound(-1);
    EXPECT_EQ(x.GetGroundState() != kxCharacterBase::kInAir, c.grounded);
    EXPECT_EQ(x.GetPositionRef().z < 1.0f, c.grounded) << x.GetPositionRef().z;
    EXPECT_EQ(!m.IsPendingValid() && m.GetCurrentId() == kPlActFall, c.grounded) << "the request applied at once";
    const kxHealthRequest none[kxDuelInput::kRequests] = {};
    setting->SetRequests(none, kxDuelInput::kRequests, nullptr, 0);
    if (c.ultimate) x.EndUltimateMode();
  }
}

// A Ripple hit on the first form is rated by its character row (1.5) and
// lights the mode style's Ripple looks; the second form takes it as a
// plain hit without looks, and ranks as a fighter in a mode.
TEST_F(XeqFighter, TheSecondFormTakesNoAttributeDamage) {
  struct Case {
    const char* what;
    bool ultimate;
    float lifeLost;
    bool looks;
  };
  constexpr float kBlow = 40.0f;
  for (const Case& c : {Case{"first form", false, kBlow * 1.5f, true}, Case{"second form", true, kBlow, false}}) {
    SCOPED_TRACE(c.what);
    StartXeqDuel(h_, 37, false);
    kxPlayer_2_XEQ& x = Xeq();
    if (c.ultimate) x.StartUltimateMode();
    EXPECT_EQ(x.IsInMode(), c.ultimate);
    const float life = x.GetLife();
    DuelHarness::ScriptedAttack ripple;
    ripple.damage = kBlow;
    ripple.attributes = {23};
    h_.ScriptAttack(1, ripple);
    for (int32_t i = 0; i < 20 && x.GetLife() == life; ++i) h_.Step();
    EXPECT_NEAR(life - x.GetLife(), c.lifeLost, 0.01f);
    // The looks a hit's effects end with, on effects bound without a body.
    x.GetEffects()->Bind(&x, nullptr);
    kxDamageInfo hit;
    hit.attributes.Set(23);
    x.OnAfterHitEffects(hit);
    EXPECT_EQ(x.GetEffects()->IsPlaying("RDMG_CL_L"), c.looks);
    if (c.ultimate) x.EndUltimateMode();
  }
}

TEST(XeqLockstep, FlightAndTransformationReplayBitForBitInlineAndThreaded) {
  HealthConditions conditions;
  const DuelFighterData data = XeqData();
  DuelHarness h(60, &data);
  const XeqRun inlined = RunXeqDuel(h, 91, false);
  const XeqRun threaded = RunXeqDuel(h, 91, true);
  const XeqRun again = RunXeqDuel(h, 91, false);
  ASSERT_EQ(inlined.sums.size(), threaded.sums.size());
  for (size_t i = 0; i < inlined.sums.size(); ++i) {
    ASSERT_EQ(inlined.sums[i], threaded.sums[i]) << "inline against threaded, frame " << i;
    ASSERT_EQ(inlined.sums[i], again.sums[i]) << "two inline runs, frame " << i;
  }
  EXPECT_GT(inlined.flewFrames, 40) << "it flew";
  EXPECT_TRUE(inlined.transformed);
}

}  // namespace
