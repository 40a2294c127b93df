// The time-stop actions of a Stand-style fighter: the move that stops time,
// the counter of a fighter whose time is stopped, the move that ends a stop,
// and the decorator that drops a Stand move when time stops; and a duel of
// two Stand fighters through a time stop that replays frame by frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/character/kxcharactermanager.h"
#include "battle/duelmanager/kxdueljudge.h"
#include "battle/kxbattledirectionmanager.h"
#include "battle/player/kxcharacterfactory.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_blown.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer_stand/actioncommand/kxplact_spm_owner_stand.h"
#include "battle/player/kxplayer_stand/actioncommand/kxplact_spm_timestop.h"
#include "battle/player/kxplayer_stand/actioncommand/kxplact_spm_timestop_counter.h"
#include "battle/player/kxplayer_stand/actioncommand/kxplact_spmd_timestopped_stand.h"
#include "battle/player/kxplayer_stand/kxplayer_standstyle.h"
#include "battle/player/stand/kxcharacter_stand.h"
#include "cmn/kxgame.h"
#include "duelharness.h"
#include "kxkernelmemory.h"
#include "standfixture.h"
#include "standspmsupport.h"

namespace {

using testsupport::LoadStandMove;
using testsupport::StandFixture;

constexpr int32_t kSpm = testsupport::kStandSpmId;
constexpr int32_t kStart = 303, kSecond = 304;
constexpr int32_t kAnmBasNut = 41;
constexpr int32_t kDmgBlown = 27;
constexpr int32_t kEventTimeStopped = 22, kEventTimeSkipped = 23;

int32_t PendingId(kxPlayer& p) {
  const kxPlayerActionManager& m = p.GetActionManager();
  return m.IsPendingValid() != 0 ? m.GetPending().id : 0;
}

kxDuelTimeStopManager& TimeStop(StandFixture& f) { return f.Frame().Duel().GetTimeStopManager(); }

// Side `side` stops the other side's time.
void StopTimeBy(StandFixture& f, int32_t side) {
  TimeStop(f).stopping[side] = 1;
  TimeStop(f).stopped[1 - side] = 1;
}

TEST(StandTimeStop, TheMoveIsRefusedOnlyDuringTheOpponentsStop) {
  struct Case {
    const char* name;
    int32_t stoppingSide;  // -1: no stop
    bool executable;
  };
  const Case cases[] = {
      {"no time stop", -1, true}, {"the own side stops time", 0, true}, {"the opponent's stop", 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StandFixture f;
    kxPlAct_SpecialMove* move = LoadStandMove(f.Owner(), "timeStop", {{"standActID", "4"}, {"secondAnmID", "2"}});
    ASSERT_NE(IsKindOf<kxPlAct_SPM_TimeStop>(move), nullptr);
    if (c.stoppingSide >= 0) StopTimeBy(f, c.stoppingSide);
    EXPECT_EQ(move->IsExecutable(5), c.executable);
  }
}

TEST(StandTimeStop, ADirectionOfTheEnemysSideHoldsTheMove) {
  for (bool enemyDirects : {false, true}) {
    SCOPED_TRACE(enemyDirects ? "the enemy's side directs" : "no direction");
    StandFixture f;
    f.Owner().anms = {kStart, kSecond};
    f.Owner().reportPlayed = true;
    f.Owner().enemy = &f.Frame().Fighter(1);
    f.Frame().Fighter(1).SetSide(1);
    auto* move = static_cast<kxPlAct_SPM_TimeStop*>(
        LoadStandMove(f.Owner(), "timeStop", {{"standActID", "4"}, {"startAnmID", "1"}, {"secondAnmID", "2"}}));
    ASSERT_NE(move, nullptr);
    move->Begin(1, nullptr);
    if (enemyDirects) kxBattleDirectionManager::BeginDirection(1, kxPlAct_SPM_TimeStop::kDirectionTimeStop);
    f.Owner().anmEnded = true;
    EXPECT_EQ(move->Ctrl(), !enemyDirects);
    EXPECT_EQ(f.Owner().GetCurrentAnmId(), enemyDirects ? kStart : kSecond);
    EXPECT_EQ(f.Owner().IsInvincible(), !enemyDirects);
    EXPECT_EQ(kxBattleDirectionManager::IsDirectionKind(kxPlAct_SPM_TimeStop::kDirectionTimeStop, 0), !enemyDirects);
    if (enemyDirects) {
      kxBattleDirectionManager::EndDirection(kxPlAct_SPM_TimeStop::kDirectionTimeStop);
      continue;
    }
    move->End(1, nullptr);
    EXPECT_FALSE(f.Owner().IsInvincible());
    EXPECT_FALSE(kxBattleDirectionManager::IsDirecting(-1));
  }
}

TEST(StandTimeStop, AMissingSecondAnimationEndsTheMoveWithoutTheDirection) {
  StandFixture f;
  f.Owner().anms = {kStart};
  f.Owner().reportPlayed = true;
  kxPlAct_SpecialMove* move =
      LoadStandMove(f.Owner(), "timeStop", {{"standActID", "4"}, {"startAnmID", "1"}, {"secondAnmID", "2"}});
  ASSERT_NE(move, nullptr);
  move->Begin(1, nullptr);
  f.Owner().anmEnded = true;
  move->Ctrl();
  EXPECT_EQ(PendingId(f.Owner()), 1);
  EXPECT_FALSE(kxBattleDirectionManager::IsDirecting(-1));
  EXPECT_FALSE(f.Owner().IsInvincible());
}

TEST(StandTimeStop, TheCounterNeedsTheStopAndAFullGaugeWhichItKeeps) {
  struct Case {
    const char* name;
    bool stopped;
    float gauge;
    bool directing;
    bool executable;
  };
  const Case cases[] = {
      {"stopped with 99.9", true, 99.9f, false, false},
      {"stopped with 100", true, 100.0f, false, true},
      {"not stopped with 100", false, 100.0f, false, false},
      {"stopped with 100 during a direction", true, 100.0f, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StandFixture f;
    kxPlAct_SpecialMove* counter = LoadStandMove(f.Owner(), "timeStopCounter", {});
    ASSERT_NE(IsKindOf<kxPlAct_SPM_TimeStop_Counter>(counter), nullptr);
    EXPECT_EQ(f.Owner().timeStopCounterActionId, kSpm) << "its action id is the fighter's counter action";
    if (c.stopped) StopTimeBy(f, 1);
    f.Owner().SetGauge(c.gauge);
    if (c.directing) kxBattleDirectionManager::BeginDirection(1, 8);
    EXPECT_EQ(counter->IsExecutable(5), c.executable);
    if (c.directing) kxBattleDirectionManager::EndDirection(8);
    if (!c.executable) continue;
    counter->Begin(1, f.Owner().GetActionManager().GetAction(1));
    counter->Ctrl();
    EXPECT_FLOAT_EQ(f.Owner().GetGauge(), 100.0f);
  }
}

TEST(StandTimeStop, TheCounterHandsBackToTheReactionItInterrupted) {
  struct Case {
    const char* name;
    int32_t from;
    int32_t requested;
    bool playsNut;
  };
  const Case cases[] = {{"out of a blow", kDmgBlown, kDmgBlown, false}, {"out of neutral", 1, 1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StandFixture f;
    f.Owner().anms = {kAnmBasNut};
    f.Owner().AddAction<kxPlAct_Dmg_Blown>(kDmgBlown, "Dmg_Blown", 7);
    f.Stand().ChangeStandState("SpecialMove");
    StopTimeBy(f, 1);
    f.Owner().SetGauge(100.0f);
    kxPlAct_SpecialMove* counter = LoadStandMove(f.Owner(), "timeStopCounter", {});
    ASSERT_NE(counter, nullptr);
    counter->Begin(c.from, f.Owner().GetActionManager().GetAction(c.from));
    EXPECT_EQ(f.Owner().played == std::vector<int32_t>{kAnmBasNut}, c.playsNut);
    counter->Ctrl();
    EXPECT_EQ(PendingId(f.Owner()), c.requested);
    // Into neutral the Stand's special move ends too.
    EXPECT_EQ(f.Stand().IsStandState("SpecialMove") && f.Stand().GetRequestedStandState().empty(), !c.playsNut);
  }
}

TEST(StandTimeStop, OnlyTheFirstSidesCounterReachesTheJudge) {
  for (int32_t side : {0, 1}) {
    SCOPED_TRACE(side);
    StandFixture f(side);
    kxDuelJudge& judge = f.Frame().Duel().GetJudge();
    kxDuelJudge::ScmWait wait;
    wait.id = 1;
    wait.name = "SCM_TIME_STOP_COUNTER";
    judge.AddGoal(wait);
    judge.SetActive();
    kxPlAct_SpecialMove* counter = LoadStandMove(f.Owner(), "timeStopCounter", {});
    ASSERT_NE(counter, nullptr);
    counter->Begin(1, nullptr);
    EXPECT_EQ(!judge.IsGoalPending(0), side == 0);
  }
}

TEST(StandTimeStop, TheEndMoveNamesTheEndActionAndPlaysNoCancelEffect) {
  StandFixture f;
  kxPlAct_SpecialMove* move =
      LoadStandMove(f.Owner(), "timeStopEnd", {{"standActID", "4"}, {"useCancelEffect", "true"}});
  ASSERT_NE(move, nullptr);
  EXPECT_EQ(f.Owner().timeStopEndActionId, kSpm);
  EXPECT_EQ(move->useCancelEffect, 0);
}

TEST(StandTimeStop, TheDecoratorDropsTheStandMoveOnTheChosenEvent) {
  struct Case {
    const char* name;
    const char* setNut;     // "bSetNut"; null: left out
    const char* eventType;  // "timeEventType"; null: left out
    int32_t event;
    bool dropped;
  };
  const Case cases[] = {
      {"time stopped", nullptr, nullptr, kEventTimeStopped, true},
      {"time skipped, type 0", nullptr, nullptr, kEventTimeSkipped, false},
      {"time skipped, type 1", nullptr, "1", kEventTimeSkipped, true},
      {"time stopped, type 1", nullptr, "1", kEventTimeStopped, false},
      {"bSetNut false", "false", nullptr, kEventTimeStopped, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StandFixture f;
    testsupport::SpmIdSpec decorator{"spm", "1", "timeStoppedStand"};
    if (c.setNut != nullptr) decorator.extra.push_back({"bSetNut", c.setNut});
    if (c.eventType != nullptr) decorator.extra.push_back({"timeEventType", c.eventType});
    kxPlAct_SpecialMove* move = LoadStandMove(f.Owner(), "standSpm", {{"standActID", "4"}}, {decorator});
    ASSERT_NE(IsKindOf<kxPlAct_SPMD_TimeStopped_Stand>(move), nullptr);
    f.Owner().standOut = 1;
    f.Owner().standRush = 1;
    f.Stand().ChangeStandState("SpecialMove");
    move->OnMotionEvent(c.event, 0);
    EXPECT_EQ(f.Owner().standRush == 0, c.dropped) << "stand rush ends";
    const bool standSettled = std::string(f.Stand().GetStandState().c_str()) != "SpecialMove";
    EXPECT_EQ(standSettled, c.dropped);
    if (c.dropped) {
      EXPECT_EQ(std::string(f.Stand().GetStandState().c_str()), "NoDisp") << "out of stand rush";
    }
  }
}

TEST(StandTimeStop, ADroppedMoveLeavesAStandThatIsOutBesideTheFighter) {
  StandFixture f;
  kxPlAct_SpecialMove* move =
      LoadStandMove(f.Owner(), "standSpm", {{"standActID", "4"}}, {{"spm", "1", "timeStoppedStand"}});
  ASSERT_NE(move, nullptr);
  f.Owner().standOut = 1;
  f.Stand().follow = 0;
  f.Stand().ChangeStandState("SpecialMove");
  move->OnMotionEvent(kEventTimeStopped, 0);
  EXPECT_EQ(std::string(f.Stand().GetStandState().c_str()), "Nut");
  EXPECT_EQ(f.Stand().follow, 1);
  EXPECT_EQ(f.Owner().GetActionManager().GetCurrentId(), 1) << "the fighter is in neutral at once";
}

// ---- A duel through a time stop

class TimeStopFighter : public kxPlayer_StandStyle {
 public:
  explicit TimeStopFighter(kxCharacterManager& manager) : kxPlayer_StandStyle(manager) {
    SetStandCharacter(kxNew<kxCharacter_Stand>(manager), testsupport::DuelHarness::kCharaId);
  }
};

kxCharacterBase* CreateTimeStopFighter(int32_t) {
  kxCharacterManager* manager = kxGame::Get().owned.characterManager;
  if (manager == nullptr) return nullptr;
  TimeStopFighter* fighter = kxNew<TimeStopFighter>(*manager);
  manager->AddCharacter(fighter);
  return fighter;
}

class ScopedTimeStopFighters {
 public:
  ScopedTimeStopFighters() { kxCharacterFactory::SetOverride(&CreateTimeStopFighter); }
  ~ScopedTimeStopFighters() { kxCharacterFactory::SetOverride(nullptr); }
};

TEST(StandTimeStop, ADuelThroughATimeStopReplaysFrameByFrame) {
  ScopedTimeStopFighters factory;
  testsupport::DuelHarness h(60);
  constexpr int32_t kFrames = 200;
  constexpr int32_t kStop = 71, kDropped = 72;
  struct Run {
    std::vector<uint32_t> sums;
    int32_t counterFrames = 0;
    int32_t droppedFrames = 0;
  };
  auto run = [&](bool threaded) {
    Run r;
    h.Start(57, threaded);
    kxPlayer& stopper = h.Fighter(1);
    kxPlayer& stopped = h.Fighter(0);
    auto* stop = stopper.AddAction<kxPlAct_SPM_TimeStop>(kStop, "TimeStop", 6);
    if (stop != nullptr) stop->standActionId = 70;
    stopped.AddAction<kxPlAct_SPM_TimeStop_Counter>(kSpm, "Counter", 6);
    auto* inner = kxNew<kxPlAct_SPM_Owner_Stand>(&stopped, &stopped.GetActionManager(), "Dropped", 6);
    inner->standActionId = 70;
    inner->waitEndAnm = 0;
    auto* dropped = kxNew<kxPlAct_SPMD_TimeStopped_Stand>(inner, &stopped, &stopped.GetActionManager(), "Dropped", 6);
    if (!stopped.GetActionManager().RegisterAction(kDropped, dropped)) kxDelete(dropped);
    kxDuelTimeStopManager& timeStop = h.Duel().GetTimeStopManager();
    for (int32_t i = 0; i < kFrames; ++i) {
      if (i == 10) stopper.GetActionManager().RequestAction(kStop, 0);
      if (i == 30) stopped.GetActionManager().RequestAction(kDropped, 0);
      if (i == 40) timeStop.BeginTimeStop(1);
      if (i == 80) {
        stopped.SetGauge(100.0f);
        stopped.GetActionManager().RequestActionEx(kSpm, 5, true, false, 0, -1);
      }
      if (i == 140) timeStop.EndTimeStop(1);
      h.Step();
      if (stopped.GetActionManager().GetCurrentId() == kSpm) ++r.counterFrames;
      if (stopped.GetActionManager().GetCurrentId() == kDropped) ++r.droppedFrames;
      r.sums.push_back(h.Checksum());
    }
    return r;
  };
  const Run first = run(true);
  const Run again = run(true);
  const Run inlined = run(false);
  EXPECT_GT(first.droppedFrames, 0) << "the decorated move ran";
  EXPECT_LT(first.droppedFrames, 30) << "and the stop dropped it";
  EXPECT_GT(first.counterFrames, 0) << "the stopped side broke out";
  for (const Run* other : {&again, &inlined}) {
    ASSERT_EQ(first.sums.size(), other->sums.size());
    EXPECT_EQ(first.counterFrames, other->counterFrames);
    EXPECT_EQ(first.droppedFrames, other->droppedFrames);
    for (size_t i = 0; i < first.sums.size(); ++i) ASSERT_EQ(first.sums[i], other->sums[i]) << "frame " << i;
  }
}

}  // namespace
