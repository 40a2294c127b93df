// Task workers' draw state and allocation-free walks, each with its own task
// manager built inside the test.
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "kxframework.h"
#include "kxtask.h"
#include "kxtaskdrawstate.h"
#include "kxtaskmanager.h"
#include "memory/zokxmemoryblock.h"
#include "memory/zokxmemoryblockmanager.h"
#include "os/os.h"

namespace {

// A fake draw state: an id per state object, one current state per thread.
struct FakeState {
  int id;
  int copiedFrom = 0;
};
thread_local FakeState* t_currentEnv = nullptr;
std::atomic<int> g_nextStateId{100};
std::atomic<int> g_setups{0};

kxTaskDrawStateOps FakeOps() {
  kxTaskDrawStateOps ops;
  ops.setupWorkerThread = [] { ++g_setups; };
  ops.currentDrawEnv = []() -> void* { return t_currentEnv; };
  ops.currentViewState = []() -> void* { return nullptr; };
  ops.createDrawEnv = []() -> void* { return new FakeState{g_nextStateId++}; };
  ops.destroyDrawEnv = [](void* s) { delete static_cast<FakeState*>(s); };
  ops.copyDrawEnv = [](void* to, const void* from) {
    static_cast<FakeState*>(to)->copiedFrom = static_cast<const FakeState*>(from)->id;
  };
  ops.makeCurrent = [](void* env, void*) { t_currentEnv = static_cast<FakeState*>(env); };
  return ops;
}

// Records the draw state current on the thread that runs it.
class StateTask : public kxTask {
 public:
  StateTask(int32_t priority, std::mutex* m, std::vector<FakeState>* seen)
      : kxTask("StateTask", priority, 0), mutex_(m), seen_(seen) {}
  void Run(uint32_t) override {
    std::lock_guard<std::mutex> lock(*mutex_);
    seen_->push_back(t_currentEnv != nullptr ? *t_currentEnv : FakeState{0});
  }

 private:
  std::mutex* mutex_;
  std::vector<FakeState>* seen_;
};

// Runs a body on the thread that takes it.
class BodyTask : public kxTask {
 public:
  BodyTask(int32_t priority, std::function<void()> body) : kxTask("BodyTask", priority, 0), body_(std::move(body)) {}
  void Run(uint32_t) override { body_(); }

 private:
  std::function<void()> body_;
};

class CountTask : public kxTask {
 public:
  explicit CountTask(int32_t priority) : kxTask("CountTask", priority, 0) {}
  void Run(uint32_t) override { ++runs; }
  std::atomic<int> runs{0};
};

}  // namespace

TEST(TaskWorkerDrawState, WorkersRunWithTheirOwnStatePreparedFromTheDispatcher) {
  const kxTaskDrawStateOps ops = FakeOps();
  kxSetTaskDrawStateOps(&ops);
  g_setups = 0;
  auto* manager = new kxTaskManager();
  kxFramework::Get().taskManager = manager;
  EXPECT_EQ(g_setups.load(), 2);

  FakeState mainState{1};
  t_currentEnv = &mainState;
  {
    std::mutex m;
    std::vector<FakeState> seen;
    StateTask prepared(86, &m, &seen);
    StateTask plain(88, &m, &seen);
    manager->SetDispatchHook([](int position) { return position == 86 || position == 88 ? 1 : 0; });
    manager->SetWorkerSelectHook([](int) { return 1; });
    manager->SetWorkerPrepareHook([](int position) { return position == 86; });
    manager->RunTasks(85, 127, true);
    manager->WaitWorkers(0xFFFF);

    ASSERT_EQ(seen.size(), 2u);
    EXPECT_GE(seen[0].id, 100);  // the worker's own state, not the main thread's
    EXPECT_EQ(seen[0].copiedFrom, 1);
    EXPECT_EQ(seen[1].id, seen[0].id);
    EXPECT_EQ(t_currentEnv, &mainState);
  }

  delete manager;
  kxFramework::Get().taskManager = nullptr;
  t_currentEnv = nullptr;
  kxSetTaskDrawStateOps(nullptr);
}

// Two lists handed over without waiting for their end, 90 to worker 1 and
// 92 to worker 0, each worker's draw state prepared from the dispatcher's
// for its own list (as the battle frame hands over the UI's ortho layer and
// then the stage's draw). Worker 1's task runs on past the hand-over of 92:
// it is held until 92's first task has started on worker 0, which lets it
// go and waits for worker 1 to finish while 92's second task is untaken.
TEST(TaskWorkerDrawState, AWorkerStillBusyWithItsListLeavesTheNextListToItsOwnWorker) {
  const kxTaskDrawStateOps ops = FakeOps();
  kxSetTaskDrawStateOps(&ops);
  auto* manager = new kxTaskManager();
  kxFramework::Get().taskManager = manager;

  FakeState mainState{1};
  t_currentEnv = &mainState;
  {
    os::Event releaseHeld(false, false);
    int heldState = 0, firstState = 0, secondState = 0, secondCopiedFrom = 0;
    auto current = [] { return t_currentEnv != nullptr ? t_currentEnv->id : 0; };
    BodyTask held(90, [&] {
      heldState = current();
      releaseHeld.Wait();
    });
    BodyTask first(92, [&] {
      firstState = current();
      releaseHeld.Set();
      manager->WaitWorkers(1u << 1);
    });
    BodyTask second(92, [&] {
      secondState = current();
      secondCopiedFrom = t_currentEnv != nullptr ? t_currentEnv->copiedFrom : 0;
    });
    manager->SetDispatchHook([](int position) { return position == 90 || position == 92 ? 2 : 0; });
    manager->SetWorkerSelectHook([](int position) { return position == 92 ? 0 : 1; });
    manager->SetWorkerPrepareHook([](int position) { return position == 90 || position == 92; });
    manager->RunTasks(85, 127, true);
    manager->WaitWorkers(0xFFFF);

    ASSERT_NE(heldState, 0);
    ASSERT_NE(firstState, 0);
    EXPECT_NE(firstState, heldState) << "each list on its own worker";
    EXPECT_EQ(secondState, firstState) << "92's second task with the state prepared for 92";
    EXPECT_EQ(secondCopiedFrom, 1);
  }

  delete manager;
  kxFramework::Get().taskManager = nullptr;
  t_currentEnv = nullptr;
  kxSetTaskDrawStateOps(nullptr);
}

TEST(TaskManagerHeap, WalkingAndHandingOverAllocateNothing) {
  constexpr int kHeapId = 5;
  zokxMemoryBlockManager* heaps = GetMemoryBlockManager();
  heaps->SetHeapCount(8);
  heaps->CreateHeap(kHeapId, "KernelTest", 4u << 20, true);
  zokxMemoryBlock* heap = heaps->GetHeap(kHeapId);
  ASSERT_NE(heap, nullptr);

  PushHeapId(kHeapId);
  auto* manager = kxNew<kxTaskManager>();
  kxFramework::Get().taskManager = manager;
  std::vector<CountTask*> tasks;
  for (int p : {0, 3, 3, 40, 43, 43, 86, 90, 92, 114, 127}) tasks.push_back(kxNew<CountTask>(p));
  manager->PushBlockMask(0);
  PopHeapId();

  manager->SetDispatchHook([](int p) { return p == 43 || p == 86 ? 1 : (p == 90 || p == 92 ? 2 : 0); });
  manager->SetWorkerSelectHook([](int p) { return p == 92 ? 0 : (p == 90 ? 1 : -1); });
  manager->SetPriorityRedirect(114, 87);
  manager->redirectEnabled = 1;
  auto frame = [&] {
    manager->RunTasks(0, 1, false);
    manager->RunTasks(2, 79, true);
    manager->RunTasks(85, -1, true);
    manager->WaitWorkers(0xFFFF);
  };
  frame();
  const uint64_t used = heap->GetUsedSize();
  for (int i = 0; i < 20; ++i) frame();
  EXPECT_EQ(heap->GetUsedSize(), used);
  for (CountTask* t : tasks) EXPECT_EQ(t->runs.load(), 21) << "priority " << t->GetPriority();

  PushHeapId(kHeapId);
  for (CountTask* t : tasks) kxDelete(t);
  kxDelete(manager);
  PopHeapId();
  kxFramework::Get().taskManager = nullptr;
  heaps->DestroyHeap(kHeapId);
}

// A worker is woken only for a task the others leave it: with every worker
// helping, the calling thread takes the first task itself, so a list of one
// task runs on it and wakes none; a worker chosen alone, or a list handed
// over without the caller's help, still wakes its worker. A woken worker
// prepares its draw state once, which counts the wakes.
TEST(TaskWorkerDrawState, AHandOverWakesAWorkerOnlyForATaskTheCallerLeavesIt) {
  struct Row {
    int kind, worker, tasks, woken;
  };
  const Row rows[] = {
      {1, -1, 1, 0}, {1, -1, 2, 1}, {1, -1, 3, 2}, {1, 1, 1, 1}, {2, -1, 1, 1}, {2, 0, 3, 1},
  };
  const kxTaskDrawStateOps ops = FakeOps();
  kxSetTaskDrawStateOps(&ops);
  auto* manager = new kxTaskManager();
  kxFramework::Get().taskManager = manager;
  FakeState mainState{1};
  t_currentEnv = &mainState;
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << "kind " << row.kind << " worker " << row.worker << " tasks " << row.tasks);
    std::atomic<int> prepared{0};
    std::atomic<int> onCaller{0};
    std::vector<std::unique_ptr<BodyTask>> tasks;
    for (int i = 0; i < row.tasks; ++i)
      tasks.push_back(std::make_unique<BodyTask>(43, [&] { onCaller += t_currentEnv == &mainState ? 1 : 0; }));
    manager->SetDispatchHook([&row](int position) { return position == 43 ? row.kind : 0; });
    manager->SetWorkerSelectHook([&row](int) { return row.worker; });
    manager->SetWorkerPrepareHook([&prepared](int) {
      ++prepared;
      return false;
    });
    for (int frame = 0; frame < 3; ++frame) {
      manager->RunTasks(2, 79, true);
      manager->WaitWorkers(0xFFFF);
    }
    EXPECT_EQ(prepared.load(), 3 * row.woken);
    if (row.woken == 0) {
      EXPECT_EQ(onCaller.load(), 3 * row.tasks);
    }
  }
  manager->SetWorkerPrepareHook(nullptr);
  delete manager;
  kxFramework::Get().taskManager = nullptr;
  t_currentEnv = nullptr;
  kxSetTaskDrawStateOps(nullptr);
}
