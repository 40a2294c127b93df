// The time-stopping Stand fighter XAW of id 1 as the battle makes it:
// through its factory slot from the generated "1qel" files with its Stand
// XIQ of id 44, facing the stand-in or a second XAW on the duel harness's
// floor. Its time stop through its own move (the opponent frozen, the gauge
// draining), the stop's end when the gauge runs out (at once while free,
// pending through an attack until the fighter stands again), the cancels by
// the own side, by throw-like hits either way and from the opponent, the
// Stand's super attack's end, the full-gauge condition bit, and a duel
// through a time stop replayed bit for bit.
#include <gtest/gtest.h>

#include <vector>

#include "actionduel.h"
#include "battle/duelmanager/kxduelmanager.h"
#include "battle/duelmanager/kxdueltimestopmanager.h"
#include "battle/player/damage/kxdamageinfo.h"
#include "battle/player/damageparam/kxdamageparam.h"
#include "battle/player/health/kxhealthfactory.h"
#include "battle/player/kxpart3_player/xaw/actioncommand/kxplact_3_xiq_hha.h"
#include "battle/player/kxpart3_player/xaw/kxplayer_3_xaw.h"
#include "battle/player/kxpart3_player/xaw/kxstand_3_xiq.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove_decorator.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer_stand/actioncommand/kxplact_spm_timestop.h"
#include "battle/player/kxplayer_stand/actioncommand/kxplact_spm_timestopend.h"
#include "battle/kxrushspeedcompare.h"
#include "battle/player/roster/rosterduel.h"
#include "cmn/kxgame.h"
#include "duelharness.h"
#include "fightertablebuilder.h"
#include "kxgameobject.h"
#include "kxkernelmemory.h"
#include "xawfighterbuilder.h"

namespace xawfighter {

using namespace testsupport;

constexpr int32_t kXaw = kSyntheticFighterId;
constexpr int32_t kStandIn = 2;
constexpr int32_t kActTimeStop = 66 + kTimeStopSpm, kActTimeStopEnd = 66 + kTimeStopEndSpm;
constexpr int32_t kActAtkL = 49, kActFall = 11;
// 150 duel frames of cooldown at 60 frames a second.
constexpr int32_t kCooldown = 300;

DuelFighterData XawData() {
  DuelFighterData data = SyntheticDuelFighterData();
  data.roster = {kXaw};
  data.standInId = kStandIn;
  return data;
}

using rosterduel::HealthConditions;

void StartDuel(DuelHarness& h, int32_t enemy, uint32_t seed, bool threaded) {
  rosterduel::StartFacingDuel(h, kXaw, enemy, seed, threaded);
}

kxPlayerActionCommand* Innermost(kxPlayerActionCommand* action) {
  if (auto* decorator = IsKindOf<kxPlAct_SpecialMove_Decorator>(action)) return decorator->GetInnermost();
  return action;
}

// A damage-parameter row of a throw-like reaction (kinds 7, 17, 19) of the
// generated table, -1 without one.
int16_t ThrowLikeRow() {
  for (int16_t i = 0; i < 512; ++i) {
    const kxDamageParamRow* row = GetDamageParam(i);
    if (row == nullptr) break;
    if (row->reactionKind == 7 || row->reactionKind == 17 || row->reactionKind == 19) return i;
  }
  return -1;
}

class XawFighter : public ::testing::Test {
 protected:
  XawFighter() : data_(XawData()), h_(60, &data_) {}
  kxDuelTimeStopManager& Stops() { return h_.Duel().GetTimeStopManager(); }
  kxPlayer_3_XAW& Xaw() { return static_cast<kxPlayer_3_XAW&>(h_.Fighter(0)); }
  // Side 0 runs its time-stop move with a full gauge until its stop holds
  // the other side.
  bool StopTime() {
    kxPlayer& p = h_.Fighter(0);
    p.SetGauge(p.GetGaugeMax());
    p.GetActionManager().RequestAction(kActTimeStop, 0);
    for (int32_t i = 0; i < 240 && !Stops().IsStopping(0); ++i) h_.Step();
    return Stops().IsStopping(0) && h_.Fighter(1).IsTimeStopped();
  }
  void ForceAction(int32_t id) {
    kxPlayerActionManager& m = h_.Fighter(0).GetActionManager();
    m.RequestAction(id, 15);
    m.ApplyRequest();
  }

  HealthConditions conditions_;
  DuelFighterData data_;
  DuelHarness h_;
};

TEST_F(XawFighter, IdOneIsXawWithItsStandTimeStopMovesAndFullGaugeBit) {
  StartDuel(h_, kStandIn, 11, false);
  kxPlayer& p = h_.Fighter(0);
  ASSERT_STREQ(p.GetTypeInfo()->name, "kxPlayer_3_XAW");
  kxCharacter_Stand* stand = Xaw().GetStandCharacter();
  ASSERT_NE(stand, nullptr);
  EXPECT_STREQ(stand->GetTypeInfo()->name, "kxStand_3_XIQ");
  EXPECT_EQ(stand->GetCharaId(), kTimeStopStandId);
  EXPECT_STREQ(stand->GetCharaCode(), kTimeStopStandCode);
  EXPECT_EQ(Xaw().standOnSpmEntries[2].actionId, 70);
  // The generated moves: the time stop behind its gauge check, its end.
  EXPECT_NE(IsKindOf<kxPlAct_SPM_TimeStop>(Innermost(p.GetActionManager().GetAction(kActTimeStop))), nullptr);
  EXPECT_NE(IsKindOf<kxPlAct_SPM_TimeStopEnd>(p.GetActionManager().GetAction(kActTimeStopEnd)), nullptr);
  EXPECT_EQ(kxStandTimeStop::CooldownFrames(p, kxPlayer_3_XAW::Rules()), kCooldown);
  const float max = p.GetGaugeMax();
  for (float gauge : {0.0f, max * 0.5f, max - 0.01f, max}) {
    SCOPED_TRACE(gauge);
    p.SetGauge(gauge);
    uint32_t flags = 0;
    p.GetConditionFlags(&flags);
    EXPECT_EQ((flags & kxPlayer_3_XAW::kFullGaugeFlag) != 0, gauge >= max);
  }
}

TEST_F(XawFighter, TheMoveStopsTheOpponentAndAnExpiryEndsItAtOnceOnlyWhileFree) {
  struct Case {
    int32_t action;
    bool endsAtOnce;
  } const cases[] = {{1, true}, {2, true}, {3, true}, {5, true}, {6, true}, {kActAtkL, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    StartDuel(h_, kStandIn, 12, false);
    ASSERT_TRUE(StopTime());
    EXPECT_TRUE(Xaw().IsTimeModeKind2());
    const float before = Xaw().GetGauge();
    for (int32_t i = 0; i < 10; ++i) h_.Step();
    EXPECT_LT(Xaw().GetGauge(), before) << "the gauge drains while time stands";
    ForceAction(c.action);
    Xaw().OnTimeModeExpired();
    EXPECT_EQ(Xaw().timeStopEndPending, c.endsAtOnce ? 0 : 1);
    const kxPlayerActionManager& m = Xaw().GetActionManager();
    const int32_t next = m.IsPendingValid() != 0 ? m.GetPending().id : m.GetCurrentId();
    EXPECT_EQ(next == kActTimeStopEnd, c.endsAtOnce) << "the end move follows";
  }
}

TEST_F(XawFighter, AStopRunningOutInTheAirHoldsUntilTheFighterStandsAgain) {
  StartDuel(h_, kStandIn, 13, false);
  ASSERT_TRUE(StopTime());
  // The fighter falls from high up while the gauge runs out.
  zokxVector3 at = Xaw().GetPositionRef();
  at.z += 400.0f;
  Xaw().SetPosition(at);
  Xaw().SetGroundState(kxCharacterBase::kInAir);
  ForceAction(kActFall);
  Xaw().SetGauge(0.2f);
  for (int32_t frame = 0; frame < 20 && Xaw().IsInTimeMode(); ++frame) h_.Step();
  ASSERT_FALSE(Xaw().IsInTimeMode());
  ASSERT_EQ(Xaw().GetGroundState(), kxCharacterBase::kInAir) << "still falling";
  EXPECT_EQ(Xaw().timeStopEndPending, 1);
  EXPECT_TRUE(Stops().IsStopping(0)) << "the stop holds while in the air";
  bool ended = false;
  bool landedFirst = false;
  for (int32_t i = 0; i < 400 && !ended; ++i) {
    h_.Step();
    ended = !Stops().IsStopping(0);
    if (ended) landedFirst = Xaw().GetGroundState() != kxCharacterBase::kInAir;
  }
  EXPECT_TRUE(ended) << "the end move ends the stop once the fighter stands";
  EXPECT_TRUE(landedFirst);
  EXPECT_EQ(Xaw().timeStopEndPending, 0);
  EXPECT_FALSE(h_.Fighter(1).IsTimeStopped());
  EXPECT_TRUE(Xaw().GetGaugeTimer().IsRunning());
  EXPECT_EQ(Xaw().GetGaugeTimer().duration, kCooldown);
}

// A pending end also waits out a rush clash: while one runs the stop
// holds although the fighter stands; once it is over, the stop ends.
TEST_F(XawFighter, APendingEndWaitsOutARushClash) {
  kxRushSpeedCompare rush;
  kxGame::Get().owned.rushSpeedCompare = &rush;
  for (bool clash : {false, true}) {
    SCOPED_TRACE(clash ? "a rush clash running" : "no rush clash");
    StartDuel(h_, kStandIn, 22, false);
    ASSERT_TRUE(StopTime());
    ForceAction(kActAtkL);
    Xaw().OnTimeModeExpired();
    ASSERT_EQ(Xaw().timeStopEndPending, 1) << "busy in an attack";
    rush.RequestState(clash ? kxRushSpeedCompare::kHitStop : kxRushSpeedCompare::kSleep);
    ASSERT_EQ(rush.IsRunning(), clash);
    bool ended = false;
    for (int32_t i = 0; i < 200 && !ended; ++i) {
      h_.Step();
      ended = !Stops().IsStopping(0);
    }
    ASSERT_EQ(Xaw().GetGroundState(), kxCharacterBase::kStanding);
    EXPECT_EQ(ended, !clash);
    if (!clash) continue;
    EXPECT_EQ(Xaw().timeStopEndPending, 1);
    rush.RequestState(kxRushSpeedCompare::kSleep);
    for (int32_t i = 0; i < 200 && Stops().IsStopping(0); ++i) h_.Step();
    EXPECT_FALSE(Stops().IsStopping(0)) << "the clash over";
  }
  kxGame::Get().owned.rushSpeedCompare = nullptr;
}

TEST_F(XawFighter, AStopRunningOutWhileIdleEndsThroughTheEndMoveAndGivesTheFighterBack) {
  StartDuel(h_, kStandIn, 14, false);
  ASSERT_TRUE(StopTime());
  const kxPlayerActionManager& m = Xaw().GetActionManager();
  for (int32_t i = 0; i < 300 && m.GetCurrentId() != kPlActNut; ++i) h_.Step();
  ASSERT_EQ(m.GetCurrentId(), kPlActNut) << "the stop move is over, the stop holds";
  ASSERT_TRUE(Stops().IsStopping(0));
  // The gauge's own drain runs the stop out while the fighter stands idle.
  Xaw().SetGauge(0.2f);
  bool endMove = false;
  int32_t frame = 0;
  for (; frame < 600; ++frame) {
    h_.Step();
    endMove = endMove || m.GetCurrentId() == kActTimeStopEnd;
    if (endMove && m.GetCurrentId() != kActTimeStopEnd) break;
  }
  EXPECT_TRUE(endMove);
  EXPECT_EQ(m.GetCurrentId(), kPlActNut) << "the end move is still running after " << frame << " frames";
  EXPECT_FALSE(Stops().IsStopping(0));
  EXPECT_FALSE(h_.Fighter(1).IsTimeStopped());
  EXPECT_FALSE(Xaw().IsInTimeMode());
}

TEST_F(XawFighter, CancelsByKindEmptyTheGaugeAndStartCooldownsButThePassedOnOneDoesNot) {
  const int16_t throwRow = ThrowLikeRow();
  enum How { kOwn, kHitTaken, kHitDealt, kHitWithoutFlag, kPassedOn };
  struct Case {
    const char* name;
    How how;
    bool bothStop;
    bool cancels;
  } const cases[] = {
      {"own side", kOwn, false, true},
      {"a throw-like hit taken", kHitTaken, false, true},
      {"a throw-like hit dealt", kHitDealt, false, true},
      {"the same hit without its cancel flag", kHitWithoutFlag, false, false},
      {"a hit while both sides stop", kHitTaken, true, true},
      {"passed on by the opponent", kPassedOn, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartDuel(h_, kXaw, 14, false);
    ASSERT_TRUE(StopTime());
    kxPlayer_3_XAW& other = static_cast<kxPlayer_3_XAW&>(h_.Fighter(1));
    other.SetGauge(40.0f);
    if (c.bothStop) Stops().stopping[1] = 1;
    const float gauge = Xaw().GetGauge();
    kxDamageInfo hit;
    hit.damageId = throwRow;
    hit.throwable = c.how == kHitWithoutFlag ? 0 : 1;
    switch (c.how) {
      case kOwn: Xaw().CancelTimeStop(0); break;
      case kHitTaken:
      case kHitWithoutFlag:
        ASSERT_GE(throwRow, 0);
        Xaw().ApplyAttackResult(hit);
        break;
      case kHitDealt: Xaw().OnAttackHit(hit, &other); break;
      case kPassedOn: Xaw().CancelTimeStop(2); break;
    }
    EXPECT_EQ(!Stops().IsStopping(0), c.cancels);
    if (!c.cancels) continue;
    EXPECT_TRUE(Xaw().GetGaugeTimer().IsRunning());
    EXPECT_EQ(Xaw().GetGaugeTimer().duration, kCooldown);
    EXPECT_FALSE(Xaw().IsInTimeMode());
    if (c.how == kPassedOn) {
      EXPECT_EQ(Xaw().GetGauge(), gauge) << "no gauge lost";
      EXPECT_EQ(Stops().stopRequest[0], 0);
      EXPECT_NE(other.GetGaugeTimer().duration, kCooldown) << "nothing cancelled back, no cooldown passed on";
      EXPECT_EQ(other.GetGauge(), 40.0f);
      continue;
    }
    EXPECT_EQ(Xaw().GetGauge(), 0.0f);
    EXPECT_EQ(Stops().stopRequest[0], 1);
    // The opponent's stop is cancelled in turn (kind 2: its gauge stays)
    // and its cooldown starts only when it stopped time too.
    EXPECT_FALSE(Stops().IsStopping(1));
    EXPECT_EQ(other.GetGauge(), 40.0f);
    EXPECT_EQ(other.GetGaugeTimer().IsRunning() && other.GetGaugeTimer().duration == kCooldown, c.bothStop);
  }
}

TEST_F(XawFighter, TheStandsSuperEndsShortBelowThreeLoops) {
  StartDuel(h_, kStandIn, 15, false);
  kxCharacter_Stand* stand = Xaw().GetStandCharacter();
  ASSERT_NE(stand, nullptr);
  ASSERT_EQ(stand->CreateSpecialMove("3xiq_hhaX", "hha_1", 8), nullptr);
  for (int32_t loops : {0, 1, 2, 3, 4}) {
    SCOPED_TRACE(loops);
    auto* super = IsKindOf<kxPlAct_3_XIQ_HHA>(stand->CreateSpecialMove("3xiq_hha", "hha_1", 8));
    ASSERT_NE(super, nullptr);
    super->loopCount = loops;
    super->OnEnterEd("Ed");
    EXPECT_EQ(super->endAnimationId, loops < 3 ? 479 : 483);
    kxDelete(super);
  }
}

std::vector<uint32_t> RunTimeStopDuel(DuelHarness& h, uint32_t seed, bool threaded) {
  StartDuel(h, kStandIn, seed, threaded);
  kxPlayer& p = h.Fighter(0);
  p.SetGauge(p.GetGaugeMax());
  h.Pads().SetFrames(1, MakePadFrames({{40, kPadLight, {}}, {42, 0, {}}, {160, kPadLight, {}}, {162, 0, {}}}, 30));
  std::vector<uint32_t> sums;
  bool stopped = false;
  for (int32_t i = 0; i < 400; ++i) {
    if (i == 20) p.GetActionManager().RequestAction(kActTimeStop, 0);
    h.Step();
    stopped = stopped || h.Duel().GetTimeStopManager().IsStopping(0);
    sums.push_back(h.Checksum());
  }
  EXPECT_TRUE(stopped) << "the move stopped time";
  return sums;
}

TEST(XawFighterLockstep, ADuelThroughATimeStopReplaysBitForBit) {
  const HealthConditions conditions;
  const DuelFighterData data = XawData();
  DuelHarness h(60, &data);
  const std::vector<uint32_t> inlined = RunTimeStopDuel(h, 71, false);
  const std::vector<uint32_t> threaded = RunTimeStopDuel(h, 71, true);
  const std::vector<uint32_t> again = RunTimeStopDuel(h, 71, false);
  ASSERT_EQ(inlined.size(), threaded.size());
  for (size_t i = 0; i < inlined.size(); ++i) {
    ASSERT_EQ(inlined[i], threaded[i]) << "inline against threaded, frame " << i;
    ASSERT_EQ(inlined[i], again[i]) << "two inline runs, frame " << i;
  }
}

}  // namespace xawfighter
