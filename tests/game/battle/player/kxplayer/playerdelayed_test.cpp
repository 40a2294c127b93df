#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/kxdelayedfunctionrecord.h"
#include "battle/player/kxplayerexclude.h"
#include "duelframe.h"
#include "kxeventmanager.h"
#include "kxframework.h"

namespace {

using testsupport::DuelFrame;

// A fighter that logs the delayed operations it performs; its first duel
// freeze queues one more record.
class DelayedFighter : public kxPlayer {
 public:
  void RequestDuelFreeze(int32_t frames, bool force) override {
    log.push_back("freeze " + std::to_string(frames));
    kxPlayer::RequestDuelFreeze(frames, force);
    if (queueOnFreeze) {
      queueOnFreeze = false;
      QueueDelayedEnemyDynamicsCtrlOff();
    }
  }
  void CancelDuelFreeze() override {
    log.push_back("cancel");
    kxPlayer::CancelDuelFreeze();
  }
  int32_t OnME_ENEMY_MIRROR_ON(const kxMotionEventRecord*, const kxMotionEventRecord*) override {
    log.push_back("mirror on");
    return 1;
  }
  int32_t OnME_ENEMY_MOVEDIRC_RESET(const kxMotionEventRecord*, const kxMotionEventRecord*) override {
    log.push_back("move direction reset");
    return 1;
  }
  int32_t OnME_ENTRY_SKILL_ANY(const kxMotionEventRecord*, const kxMotionEventRecord*) override {
    log.push_back("skill");
    return 1;
  }

  std::vector<std::string> log;
  bool queueOnFreeze = false;
};

TEST(DelayedFunctions, RecordsRunInOrderAndARecordQueuedInTheWalkRunsInIt) {
  DuelFrame f(30);
  DelayedFighter p;
  p.SetSide(0);
  p.SetEnemy(&f.Fighter(1));
  p.queueOnFreeze = true;
  p.QueueDelayedCall20(5, 0);
  p.QueueDelayedCancelCtrlStop();
  p.QueueDelayedCall20(3, 0);
  EXPECT_EQ(p.GetDelayedFunctions().size(), 3u);
  EXPECT_EQ(f.Duel().GetTimerManager().stopB.requested, 0);  // nothing runs before the step
  p.ExecuteDelayedFunctions();
  EXPECT_EQ(p.log, (std::vector<std::string>{"freeze 5", "cancel", "freeze 3"}));
  EXPECT_EQ(f.Duel().GetTimerManager().stopB.requestedFrames, 3);
  // The record the first freeze queued ran in the same walk.
  EXPECT_EQ(f.Fighter(1).GetLandingDrop(), 1);
  EXPECT_TRUE(p.GetDelayedFunctions().empty());
}

TEST(DelayedFunctions, AStopOfNoFramesChangesNothing) {
  for (int32_t frames : {0, -3}) {
    DuelFrame f(30);
    kxPlayer& p = f.Fighter(0);
    p.QueueDelayedCall20(frames, 1);
    p.ExecuteDelayedFunctions();
    const kxDuelTimerManager& t = f.Duel().GetTimerManager();
    EXPECT_EQ(t.stopB.requested, 0) << frames;
    EXPECT_EQ(t.stopB.requestedFrames, -1) << frames;
  }
}

TEST(DelayedFunctions, OpponentOperationsWithoutAnOpponentDoNothing) {
  DuelFrame f(30);
  kxPlayer p;
  p.SetSide(0);
  p.QueueDelayedRequestEnableCtrl();
  p.QueueDelayedRequestDisableCtrl();
  p.QueueDelayedEnemyDynamicsCtrlOn();
  p.QueueDelayedEnemyDynamicsCtrlOff();
  p.ExecuteDelayedFunctions();
  f.Steps(2);
  EXPECT_TRUE(f.events.empty());
  EXPECT_TRUE(p.GetDelayedFunctions().empty());
  for (int32_t side = 0; side < 2; ++side) {
    EXPECT_EQ(f.Fighter(side).GetLandingDrop(), 0);
    EXPECT_EQ(f.Fighter(side).IsDynamicsCtrl(), 0);
  }
}

TEST(DelayedFunctions, OpponentControlAndDynamics) {
  DuelFrame f(30);
  kxPlayer& p = f.Fighter(0);
  p.QueueDelayedRequestDisableCtrl();
  p.QueueDelayedEnemyDynamicsCtrlOn();
  p.ExecuteDelayedFunctions();
  f.Steps(2);
  ASSERT_EQ(f.EventsNamed("ReqDisableCtrl").size(), 1u);
  EXPECT_EQ(f.EventsNamed("ReqDisableCtrl")[0].args, (std::vector<int32_t>{0}));
  ASSERT_EQ(f.EventsNamed("DisableCtrl").size(), 1u);
  EXPECT_EQ(f.EventsNamed("DisableCtrl")[0].args, (std::vector<int32_t>{1}));
  EXPECT_EQ(f.Fighter(1).IsDynamicsCtrl(), 1);
  p.QueueDelayedEnemyDynamicsCtrlOff();
  p.ExecuteDelayedFunctions();
  EXPECT_EQ(f.Fighter(1).IsDynamicsCtrl(), 0);
  EXPECT_EQ(f.Fighter(1).GetLandingDrop(), 1);
}

TEST(DelayedFunctions, ADestroyedFighterFreesItsPendingRecordsWithoutRunningThem) {
  DuelFrame f(30);
  {
    kxPlayer p;
    p.SetSide(0);
    p.QueueDelayedCall20(9, 1);
    p.QueueDelayedCancelCtrlStop();
  }
  // The leak check of the sanitizer run sees a record that was not freed.
  EXPECT_EQ(f.Duel().GetTimerManager().stopB.requested, 0);
}

TEST(DelayedFunctions, TheEnemyMotionEventTableTakesOnlyItsOwnIndices) {
  struct Case {
    int32_t index;
    std::vector<std::string> log;
  };
  const Case cases[] = {
      {0, {"skill"}}, {9, {"mirror on"}}, {13, {"move direction reset"}}, {14, {}}, {-1, {}}, {1000, {}},
  };
  for (const Case& c : cases) {
    DelayedFighter p;
    p.ExecEnemyMotionEvent(c.index, nullptr, nullptr);
    EXPECT_EQ(p.log, c.log) << c.index;
    // The same through a record of kind 13.
    kxDelayedFunctionRecord record(kDelayedEnemyMotionEvent);
    record.SetInt(0, c.index);
    p.log.clear();
    p.RunDelayedFunction(record);
    EXPECT_EQ(p.log, c.log) << c.index;
  }
  // A kind outside the set does nothing.
  DelayedFighter p;
  for (int32_t kind : {-1, 23, 99}) p.RunDelayedFunction(kxDelayedFunctionRecord(kind));
  EXPECT_TRUE(p.log.empty());
}

kxEventRecord Record(uint32_t hash, std::vector<int32_t> args) {
  kxEventRecord r{};
  r.nameHash = hash;
  r.argCount = static_cast<uint32_t>(args.size());
  for (size_t i = 0; i < args.size(); ++i) r.args[i] = {0, static_cast<uint32_t>(args[i])};
  return r;
}

TEST(PlayerExclude, OnlyTheHighestKeysOfTheNameSurvive) {
  const uint32_t name = kxEventNameHash(kxPlayerExclude::kEventName);
  const uint32_t other = kxEventNameHash("EnableCtrl");
  struct Case {
    const char* name;
    std::vector<kxEventRecord> pending;
    std::vector<size_t> cancelled;  // indices into pending
  };
  const Case cases[] = {
      {"nothing of the name", {Record(other, {0, 1}), Record(other, {5})}, {}},
      {"the lower key goes", {Record(name, {0, 5}), Record(name, {0, 3}), Record(name, {1, 5})}, {1}},
      {"equal top keys survive", {Record(name, {0, -4}), Record(name, {7, -4})}, {}},
      {"fewer than two arguments lose to any key",
       {Record(name, {9}), Record(name, {0, -2000000000}), Record(name, {})},
       {0, 2}},
      {"fewer than two arguments on their own survive", {Record(name, {1}), Record(name, {}), Record(name, {4})}, {}},
      {"the last argument is the key", {Record(name, {100, 1, 2}), Record(name, {1, 100, 3})}, {0}},
      {"other names are never cancelled", {Record(other, {0, -9}), Record(name, {0, 1}), Record(name, {0, 0})}, {2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    zokxVector<kxEventRecord> pending;
    for (const kxEventRecord& r : c.pending) pending.push_back(r);
    const zokxVector<kxEventRecord> cancelled = kxPlayerExclude::SelectCancelled(pending, name);
    ASSERT_EQ(cancelled.size(), c.cancelled.size());
    for (size_t i = 0; i < cancelled.size(); ++i) {
      const kxEventRecord& want = c.pending[c.cancelled[i]];
      EXPECT_EQ(cancelled[i].argCount, want.argCount);
      for (uint32_t a = 0; a < want.argCount; ++a) EXPECT_EQ(cancelled[i].args[a].value, want.args[a].value);
    }
  }
}

TEST(PlayerExclude, TheStepRunsAfterTheDuelUpdate) {
  DuelFrame f(60);
  const kxTask* step = nullptr;
  for (const kxTask* task : f.Duel().GetTasks())
    if (std::string(task->GetName()) == "kxPlayerExclude::CalculateCtrl") step = task;
  ASSERT_NE(step, nullptr);
  EXPECT_EQ(step->GetPriority(), 53);
  EXPECT_EQ(step->GetMask(), 0xfffdu);
  // With nothing pending the step leaves the queue alone.
  kxFramework::Get().eventManager->Send(kxEventNameHash("EnableCtrl"), 0, 1);
  kxPlayerExclude::CalculateCtrl();
  f.DispatchEvents();
  EXPECT_EQ(f.EventsNamed("EnableCtrl").size(), 1u);
}

}  // namespace
