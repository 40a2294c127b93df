// The achievement manager on the local game service: the unlock queue, the
// 60-frame wait and the one unlock worker at a time, the completion
// achievement, the stats answer, and the user's achievements kept in the
// save folder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gameservice/gameservice.h"
#include "network/kxtrophymanager.h"
#include "testtempdir.h"

namespace gs = platform::gameservice;

namespace {

// Entry 0 is the completion achievement; 1-3 count towards it.
const kxTrophyEntry kEntries[] = {{"ACH_00", 0}, {"ACH_01", 1}, {"ACH_02", 1}, {"ACH_03", 1}};
constexpr int32_t kCount = 4;

class TrophyManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gs::ResetStats();
    ASSERT_TRUE(dir.WriteFile(
        "gs.ini", "[user]\nid=4242\n[lobby]\nautostart=0\n[app]\nid=777\n[storage]\nfolder=" + dir.path() + "save\n"));
    ASSERT_TRUE(gs::Start((dir / "gs.ini").c_str()));
  }
  void TearDown() override {
    gs::RunCallbacks();
    gs::Shutdown();
    gs::ResetStats();
  }
  // The user's achievements as the service stored them.
  std::string Stored() const { return dir.ReadFile("save/achievements_4242.txt"); }
  void Achieved(const std::string& lines) { ASSERT_TRUE(dir.WriteFile("save/achievements_4242.txt", lines)); }
  // One frame: the service's callbacks, then the task.
  void Frame(kxTrophyManager& m) {
    gs::RunCallbacks();
    m.Update();
  }
  // Frames until the unlock worker starts (at most `limit`); how many ran.
  int FramesUntilRunning(kxTrophyManager& m, int limit = 200) {
    for (int frame = 1; frame <= limit; ++frame) {
      Frame(m);
      if (m.GetState() != kxTrophyManager::kIdle) return frame;
    }
    return -1;
  }
  // The worker's end and the frame that takes it.
  void FinishUnlock(kxTrophyManager& m) {
    m.JoinUnlockThread();
    EXPECT_EQ(m.GetState(), kxTrophyManager::kFinished);
    Frame(m);
  }
  testsupport::TestTempDir dir;
};

TEST_F(TrophyManagerTest, RequestsQueueOnceAndOnlyForLockedRegisteredAchievements) {
  Achieved("ACH_02\n");
  kxTrophyManager m;
  m.Register(kCount, kEntries, 0);
  Frame(m);  // the stats answer
  EXPECT_EQ(m.IsUnlocked(2), 1);
  struct Case {
    const char* name;
    int32_t index;
  } cases[] = {{"first request", 1},  {"the same again", 1}, {"already unlocked", 2}, {"-1", -1},
               {"past the count", 4}, {"another one", 3},    {"the first again", 1}};
  for (const Case& c : cases) m.Unlock(c.index);
  EXPECT_EQ(std::vector<int32_t>(m.GetQueue().begin(), m.GetQueue().end()), (std::vector<int32_t>{1, 3}));
  EXPECT_EQ(m.IsUnlocked(-1), 0);
  EXPECT_EQ(m.IsUnlocked(9), 0);
  EXPECT_EQ(m.IsCounted(9), 1);
  EXPECT_EQ(m.IsCounted(0), 0);
  EXPECT_FALSE(m.AllCountedUnlocked());
}

TEST_F(TrophyManagerTest, AnUnlockWaitsSixtyFramesThenItsWorkerStoresIt) {
  kxTrophyManager m;
  m.Register(kCount, kEntries, 0);
  for (int i = 0; i < 100; ++i) Frame(m);
  EXPECT_EQ(m.GetWaited(), 0) << "an empty queue does nothing";
  EXPECT_EQ(m.GetState(), kxTrophyManager::kIdle);

  m.Unlock(1);
  m.Unlock(3);
  EXPECT_EQ(FramesUntilRunning(m), 61);
  EXPECT_EQ(m.GetCurrent(), 1);
  FinishUnlock(m);
  EXPECT_EQ(m.IsUnlocked(1), 1);
  EXPECT_EQ(m.GetWaited(), 0);
  EXPECT_EQ(m.GetCurrent(), -1);
  EXPECT_EQ(Stored(), "ACH_01\n");
  // The next one waits its own 60 frames.
  EXPECT_EQ(FramesUntilRunning(m), 61);
  EXPECT_EQ(m.GetCurrent(), 3);
  FinishUnlock(m);
  EXPECT_EQ(Stored(), "ACH_01\nACH_03\n");
  EXPECT_TRUE(m.GetQueue().empty());
}

TEST_F(TrophyManagerTest, TheLastCountedUnlockQueuesTheCompletionAchievement) {
  Achieved("ACH_01\nACH_02\n");
  kxTrophyManager m;
  m.Register(kCount, kEntries, 0);
  Frame(m);
  m.Unlock(3);
  ASSERT_EQ(FramesUntilRunning(m), 61);
  FinishUnlock(m);
  EXPECT_TRUE(m.AllCountedUnlocked());
  EXPECT_EQ(std::vector<int32_t>(m.GetQueue().begin(), m.GetQueue().end()), std::vector<int32_t>{0});
  EXPECT_EQ(FramesUntilRunning(m), 61);
  FinishUnlock(m);
  EXPECT_EQ(m.IsUnlocked(0), 1);
  EXPECT_TRUE(m.GetQueue().empty());
  EXPECT_EQ(Stored(), "ACH_00\nACH_01\nACH_02\nACH_03\n");
}

// Without the service an unlock still runs its course and marks the
// achievement locally.
TEST_F(TrophyManagerTest, WithoutTheServiceAnUnlockIsMarkedLocally) {
  gs::Shutdown();
  kxTrophyManager m;
  const char* const names[] = {"ACH_00", "ACH_01"};
  m.RegisterNames(2, names, 0);
  EXPECT_EQ(m.IsCounted(1), 0);
  m.Unlock(1);
  ASSERT_EQ(FramesUntilRunning(m), 61);
  FinishUnlock(m);
  EXPECT_EQ(m.IsUnlocked(1), 1);
  // Nothing counts: every counted one is unlocked, so completion is next.
  EXPECT_EQ(std::vector<int32_t>(m.GetQueue().begin(), m.GetQueue().end()), std::vector<int32_t>{0});
}

// Only an answer for this application with result 1 is read.
TEST_F(TrophyManagerTest, AStatsAnswerForAnotherApplicationLeavesTheFlags) {
  Achieved("ACH_01\n");
  kxTrophyManager m;
  m.Register(kCount, kEntries, 0);
  Frame(m);
  ASSERT_EQ(m.IsUnlocked(1), 1);
  ASSERT_TRUE(gs::ClearAchievement("ACH_01"));  // the service now says locked
  struct Case {
    const char* name;
    uint64_t gameId;
    int32_t result;
    int32_t unlocked;
  } cases[] = {{"another application", 778, gs::kResultOk, 1},
               {"a failed answer", 777, 2, 1},
               {"this application", 777, gs::kResultOk, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gs::Notice notice;
    notice.kind = gs::NoticeKind::kUserStatsReceived;
    notice.gameId = c.gameId;
    notice.result = c.result;
    gs::PostNotice(notice);
    Frame(m);
    EXPECT_EQ(m.IsUnlocked(1), c.unlocked);
  }
}

// The manager goes while its worker may still run: the worker ends first,
// so the stats it stores are on disk once the manager is gone.
TEST_F(TrophyManagerTest, DeletingTheManagerWaitsForItsUnlockWorker) {
  auto* m = new kxTrophyManager();
  m->Register(kCount, kEntries, 0);
  Frame(*m);
  m->Unlock(2);
  ASSERT_EQ(FramesUntilRunning(*m), 61);
  delete m;
  EXPECT_EQ(Stored(), "ACH_02\n");
}

// The stats live in the user's file: another user of the machine has his own.
TEST_F(TrophyManagerTest, EachUserHasHisOwnAchievements) {
  Achieved("ACH_01\n");
  ASSERT_TRUE(gs::RequestCurrentStats());
  bool achieved = false;
  ASSERT_TRUE(gs::GetAchievement("ACH_01", &achieved));
  EXPECT_TRUE(achieved);
  gs::Shutdown();
  EXPECT_FALSE(gs::GetAchievement("ACH_01", &achieved)) << "no service, no stats";
  ASSERT_TRUE(
      dir.WriteFile("gs2.ini", "[user]\nid=5151\n[lobby]\nautostart=0\n[storage]\nfolder=" + dir.path() + "save\n"));
  ASSERT_TRUE(gs::Start((dir / "gs2.ini").c_str()));
  EXPECT_FALSE(gs::GetAchievement("ACH_01", &achieved)) << "before the stats request";
  ASSERT_TRUE(gs::RequestCurrentStats());
  ASSERT_TRUE(gs::GetAchievement("ACH_01", &achieved));
  EXPECT_FALSE(achieved);
  ASSERT_TRUE(gs::SetAchievement("ACH_03"));
  ASSERT_TRUE(gs::StoreStats());
  EXPECT_EQ(dir.ReadFile("save/achievements_5151.txt"), "ACH_03\n");
  EXPECT_EQ(Stored(), "ACH_01\n");
}

}  // namespace
