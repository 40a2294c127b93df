#include <atomic>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "kernel_fixture.h"
#include "kxtask.h"
#include "os/os.h"

namespace {

// Records its label into a shared log when it runs, then runs an action.
class LogTask : public kxTask {
 public:
  LogTask(std::vector<std::string>* log, std::string label, int32_t priority, uint32_t mask = 0,
          std::function<void()> action = nullptr)
      : kxTask(label.c_str(), priority, mask), log_(log), label_(std::move(label)), action_(std::move(action)) {}
  void Run(uint32_t) override {
    log_->push_back(label_);
    if (action_) action_();
  }

 private:
  std::vector<std::string>* log_;
  std::string label_;
  std::function<void()> action_;
};

// Counts its runs and the threads it ran on (safe on the workers).
class ThreadTask : public kxTask {
 public:
  ThreadTask(int32_t priority, std::mutex* m, std::multiset<uint64_t>* threads)
      : kxTask("ThreadTask", priority, 0), mutex_(m), threads_(threads) {}
  void Run(uint32_t) override {
    std::lock_guard<std::mutex> lock(*mutex_);
    threads_->insert(os::CurrentThreadId());
  }

 private:
  std::mutex* mutex_;
  std::multiset<uint64_t>* threads_;
};

using TaskManagerTest = KernelTest;

}  // namespace

TEST(TaskMaskBands, MaskIsCutToThePrioritysBand) {
  struct Case {
    int32_t priority;
    uint32_t mask;
    uint32_t kept;
  };
  const Case cases[] = {
      {0, 0xFFFDFFF4u, 0xFFFDFFF4u},   {1, 0xFFFDFFF4u, 0xFFFDFFF4u},   {2, 0xFFFDFFF4u, 0x0000FFF4u},
      {50, 0xFFFDFFF4u, 0x0000FFF4u},  {80, 0xFFFDFFF4u, 0x0000FFF4u},  {81, 0xFFFDFFF4u, 0xFFFDFFF4u},
      {82, 0xFFFDFFF4u, 0xFFFDFFF4u},  {84, 0xFFFDFFF4u, 0xFFFDFFF4u},  {85, 0xFFFDFFF4u, 0xFFFD0000u},
      {100, 0xFFFDFFF4u, 0xFFFD0000u}, {127, 0xFFFDFFF4u, 0xFFFD0000u}, {128, 0xFFFDFFF4u, 0xFFFDFFF4u},
      {-1, 0x12345678u, 0x12345678u},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(kxTask::CutMaskToBand(c.priority, c.mask), c.kept) << "priority " << c.priority;
  }
}

TEST_F(TaskManagerTest, FrameRunsTasksByPriorityInRegistrationOrderAndSkips80To84) {
  std::vector<std::string> log;
  const std::pair<int32_t, const char*> registrations[] = {
      {100, "100"}, {2, "2a"},    {0, "0"},   {80, "80"}, {50, "50"}, {84, "84"}, {1, "1"},
      {2, "2b"},    {127, "127"}, {81, "81"}, {79, "79"}, {85, "85"}, {2, "2c"},
  };
  std::vector<LogTask*> tasks;
  for (const auto& r : registrations) tasks.push_back(new LogTask(&log, r.second, r.first));
  RunFrame();
  const std::vector<std::string> expected = {"0", "1", "2a", "2b", "2c", "50", "79", "85", "100", "127"};
  EXPECT_EQ(log, expected);
  for (LogTask* t : tasks) delete t;
}

TEST_F(TaskManagerTest, RefusesNullAndOutOfRangePriorities) {
  EXPECT_FALSE(Tasks().AddTask(nullptr));
  std::vector<std::string> log;
  LogTask outOfRange(&log, "x", 128);
  LogTask negative(&log, "y", -5);
  EXPECT_FALSE(Tasks().AddTask(&outOfRange));
  Tasks().RunAllTasks(false);
  EXPECT_TRUE(log.empty());
}

TEST_F(TaskManagerTest, BlockMasksStopTasksOfTheirBand) {
  std::vector<std::string> log;
  LogTask update0(&log, "update-mask0", 10, 0);
  LogTask update1(&log, "update-mask1", 10, 0x00000001u);
  LogTask draw1(&log, "draw-low-bit", 100, 0x00000001u);  // the draw band drops the low half
  LogTask draw17(&log, "draw-bit17", 100, 0x00020000u);
  LogTask low(&log, "prio0-all-bits", 0, 0xFFFFFFFFu);

  Tasks().PushBlockMask(0x00020001u);
  RunFrame();
  EXPECT_EQ(log, (std::vector<std::string>{"prio0-all-bits", "update-mask0", "draw-low-bit"}));

  log.clear();
  Tasks().PopBlockMask();
  RunFrame();
  EXPECT_EQ(log.size(), 5u);
}

TEST_F(TaskManagerTest, BlockMaskIsReadAgainForEveryTask) {
  std::vector<std::string> log;
  LogTask before(&log, "p3-before", 3, 1);
  LogTask pusher(&log, "pusher", 3, 0, [this] { Tasks().PushBlockMask(1); });
  LogTask sameList(&log, "p3-after", 3, 1);
  LogTask later(&log, "p40", 40, 1);
  LogTask unblocked(&log, "p40-free", 40, 2);
  RunFrame();
  EXPECT_EQ(log, (std::vector<std::string>{"p3-before", "pusher", "p40-free"}));
  Tasks().ClearBlockMasks();
}

TEST_F(TaskManagerTest, DisabledTasksAreSkippedUntilEnabledAgain) {
  std::vector<std::string> log;
  LogTask task(&log, "t", 10);
  task.SetActive(0);
  RunFrame();
  EXPECT_TRUE(log.empty());
  task.SetActive(1);
  RunFrame();
  EXPECT_EQ(log.size(), 1u);
}

TEST_F(TaskManagerTest, BlockMaskStackPopsAndClears) {
  EXPECT_EQ(Tasks().GetBlockMask(), 0u);
  Tasks().PushBlockMask(1);
  Tasks().PushBlockMask(Tasks().GetBlockMask() | 4);
  EXPECT_EQ(Tasks().GetBlockMask(), 5u);
  Tasks().PopBlockMask();
  EXPECT_EQ(Tasks().GetBlockMask(), 1u);
  Tasks().PopBlockMask();
  Tasks().PopBlockMask();  // more pops than pushes
  EXPECT_EQ(Tasks().GetBlockMask(), 0u);
  Tasks().PushBlockMask(7);
  Tasks().PushBlockMask(9);
  Tasks().ClearBlockMasks();
  EXPECT_EQ(Tasks().GetBlockMask(), 0u);
}

TEST_F(TaskManagerTest, RangesClampAndLowRangeIgnoresBlockMasks) {
  std::vector<std::string> log;
  LogTask p0(&log, "p0", 0, 1);
  LogTask p1(&log, "p1", 1, 1);
  LogTask p85(&log, "p85", 85);
  LogTask p127(&log, "p127", 127);
  Tasks().PushBlockMask(1);
  Tasks().RunTasks(0, 1, false);
  EXPECT_EQ(log, (std::vector<std::string>{"p0", "p1"}));
  log.clear();
  Tasks().RunTasks(85, -1, true);
  EXPECT_EQ(log, (std::vector<std::string>{"p85", "p127"}));
  log.clear();
  Tasks().RunTasks(100, 90, true);  // first above last runs nothing
  EXPECT_TRUE(log.empty());
  Tasks().ClearBlockMasks();
}

TEST_F(TaskManagerTest, WalkSurvivesRemovalOfRunningOrNextTaskAndRunsAppendedTasks) {
  std::vector<std::string> log;
  kxTaskBase owner;
  LogTask* next = nullptr;
  LogTask* self = nullptr;
  std::vector<LogTask*> appended;
  self = new LogTask(&log, "deletes-itself-and-next", 20, 0, [&] {
    delete next;
    next = nullptr;
    LogTask* me = self;
    self = nullptr;
    delete me;
  });
  next = new LogTask(&log, "next", 20);
  LogTask after(&log, "after", 20, 0, [&] {
    if (appended.empty()) {
      appended.push_back(new LogTask(&log, "appended-same-list", 20));
      appended.push_back(new LogTask(&log, "appended-later-list", 60));
      appended.push_back(new LogTask(&log, "appended-earlier-list", 10));
    }
  });
  RunFrame();
  EXPECT_EQ(
      log, (std::vector<std::string>{"deletes-itself-and-next", "after", "appended-same-list", "appended-later-list"}));
  EXPECT_EQ(Tasks().GetTaskCount(20), 2u);

  log.clear();
  RunFrame();
  EXPECT_EQ(log,
            (std::vector<std::string>{"appended-earlier-list", "after", "appended-same-list", "appended-later-list"}));
  for (LogTask* t : appended) delete t;
}

TEST_F(TaskManagerTest, RedirectsRunListsAtTheirTargetPositionsOnlyInTaskMode) {
  std::vector<std::string> log;
  LogTask at86(&log, "86", 86);
  LogTask at87(&log, "87-never", 87);
  LogTask at90(&log, "90-never", 90);
  LogTask at114(&log, "114", 114);
  LogTask at117(&log, "117", 117);
  LogTask at118(&log, "118", 118);
  for (int i = 0; i < 4; ++i) Tasks().SetPriorityRedirect(114 + i, 87 + i);
  Tasks().redirectEnabled = 1;
  RunFrame();
  EXPECT_EQ(log, (std::vector<std::string>{"86", "114", "117", "118"}));

  log.clear();
  kxTaskManager::PushTaskMode(0);
  RunFrame();
  EXPECT_EQ(log, (std::vector<std::string>{"86", "87-never", "90-never", "114", "117", "118"}));
  EXPECT_EQ(kxTaskManager::PopTaskMode(), 1);
}

TEST_F(TaskManagerTest, DispatchHook99SkipsThePositionEvenOutsideTaskMode) {
  std::vector<std::string> log;
  LogTask a(&log, "30", 30);
  LogTask b(&log, "31", 31);
  std::vector<int> asked;
  Tasks().SetDispatchHook([&](int position) {
    asked.push_back(position);
    return position == 30 ? 99 : 0;
  });
  kxTaskManager::PushTaskMode(0);
  RunFrame();
  kxTaskManager::PopTaskMode();
  EXPECT_EQ(log, (std::vector<std::string>{"31"}));
  EXPECT_EQ(asked, (std::vector<int>{30, 31}));  // empty lists are skipped before the hook
}

TEST_F(TaskManagerTest, Kind1HandOverToOneWorkerRunsThereAndWaits) {
  std::mutex m;
  std::multiset<uint64_t> threads;
  std::vector<ThreadTask*> tasks;
  for (int i = 0; i < 6; ++i) tasks.push_back(new ThreadTask(43, &m, &threads));
  Tasks().SetDispatchHook([](int position) { return position == 43 ? 1 : 0; });
  Tasks().SetWorkerSelectHook([](int) { return 1; });
  std::atomic<int> notified{0};
  Tasks().SetDispatchNotifyHook([&] { ++notified; });
  RunFrame();
  {
    std::lock_guard<std::mutex> lock(m);
    EXPECT_EQ(threads.size(), 6u);
    EXPECT_EQ(threads.count(os::CurrentThreadId()), 0u);
    EXPECT_EQ(std::set<uint64_t>(threads.begin(), threads.end()).size(), 1u);
  }
  EXPECT_EQ(notified.load(), 1);
  EXPECT_EQ(Tasks().GetBusyWorkers(), 0u);
  for (ThreadTask* t : tasks) delete t;
}

TEST_F(TaskManagerTest, Kind1HandOverToAllWorkersRunsEveryTaskOnce) {
  std::mutex m;
  std::multiset<uint64_t> threads;
  std::vector<ThreadTask*> tasks;
  for (int i = 0; i < 40; ++i) tasks.push_back(new ThreadTask(96, &m, &threads));
  Tasks().SetDispatchHook([](int position) { return position == 96 ? 1 : 0; });
  for (int frame = 0; frame < 3; ++frame) RunFrame();
  EXPECT_EQ(threads.size(), 120u);
  EXPECT_EQ(Tasks().GetBusyWorkers(), 0u);
  for (ThreadTask* t : tasks) delete t;
}

TEST_F(TaskManagerTest, Kind2HandOverRunsOnWorkersAndWaitWorkersReturns) {
  std::mutex m;
  std::multiset<uint64_t> threads90, threads92;
  std::vector<ThreadTask*> tasks;
  for (int i = 0; i < 5; ++i) tasks.push_back(new ThreadTask(90, &m, &threads90));
  for (int i = 0; i < 5; ++i) tasks.push_back(new ThreadTask(92, &m, &threads92));
  Tasks().SetDispatchHook([](int position) { return position == 90 || position == 92 ? 2 : 0; });
  Tasks().SetWorkerSelectHook([](int position) { return position == 92 ? 0 : 1; });
  std::vector<int> prepared;
  std::mutex pm;
  Tasks().SetWorkerPrepareHook([&](int position) {
    std::lock_guard<std::mutex> lock(pm);
    prepared.push_back(position);
    return false;
  });
  for (int frame = 0; frame < 2; ++frame) {
    Tasks().RunTasks(85, -1, true);
    Tasks().WaitWorkers(0xFFFF);
    EXPECT_EQ(Tasks().GetBusyWorkers(), 0u);
  }
  std::lock_guard<std::mutex> lock(m);
  EXPECT_EQ(threads90.size(), 10u);
  EXPECT_EQ(threads92.size(), 10u);
  EXPECT_EQ(threads90.count(os::CurrentThreadId()) + threads92.count(os::CurrentThreadId()), 0u);
  EXPECT_EQ(prepared.size(), 4u);
  for (ThreadTask* t : tasks) delete t;
}

TEST_F(TaskManagerTest, TaskModeSaveStackKeepsEightWords) {
  EXPECT_EQ(kxTaskManager::GetTaskMode(), 1);
  for (int i = 0; i < 10; ++i) kxTaskManager::PushTaskMode(100 + i);
  EXPECT_EQ(kxTaskManager::GetTaskMode(), 109);
  int32_t last = 0;
  for (int i = 0; i < 8; ++i) last = kxTaskManager::PopTaskMode();
  EXPECT_EQ(last, 1);
  EXPECT_EQ(kxTaskManager::PopTaskMode(), 1);  // empty stack: unchanged
  EXPECT_EQ(kxTaskManager::GetTaskMode(), 1);
}

TEST_F(TaskManagerTest, OwnersDeleteTheirTasks) {
  static std::vector<std::string>* s_log = nullptr;
  std::vector<std::string> log;
  s_log = &log;
  auto* owner = new kxTaskBase();
  owner->AddTask(
      "plain", 10, 0, +[] { s_log->push_back("plain"); });
  struct Receiver {
    std::vector<std::string>* log;
    void WithMask(uint32_t mask) { log->push_back("member:" + std::to_string(mask)); }
    void NoArg() { log->push_back("noarg"); }
  } receiver{&log};
  owner->AddTask("member", 11, 0, &receiver, &Receiver::WithMask);
  kxTask* noArg = owner->AddTask("noarg", 12, 0, &receiver, &Receiver::NoArg);
  owner->AddTask("null-object", 13, 0, static_cast<Receiver*>(nullptr), &Receiver::NoArg);
  Tasks().PushBlockMask(0x00010000u);  // a draw-band bit: the update tasks still run
  RunFrame();
  EXPECT_EQ(log, (std::vector<std::string>{"plain", "member:65536", "noarg"}));

  log.clear();
  owner->DisableTasks();
  RunFrame();
  EXPECT_TRUE(log.empty());
  owner->EnableTasks();
  owner->RemoveTask(noArg);
  owner->RemoveTask(nullptr);
  RunFrame();
  EXPECT_EQ(log, (std::vector<std::string>{"plain", "member:65536"}));
  EXPECT_EQ(owner->GetTasks().size(), 3u);

  log.clear();
  delete owner;
  RunFrame();
  EXPECT_TRUE(log.empty());
  Tasks().ClearBlockMasks();
}
