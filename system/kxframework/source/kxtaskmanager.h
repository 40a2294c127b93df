// The task manager: 128 priority lists of tasks, run in ranges by the frame
// loop under a stack of block masks, with a priority redirection table and
// two worker threads to which whole priority lists can be handed.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>

#include "kxkernelmemory.h"

namespace os {
class Event;
}
class kxTask;
class kxTaskManager;

class kxTaskWorker : public zokxThread {
 public:
  kxTaskWorker(uint8_t index, kxTaskManager* manager);
  ~kxTaskWorker() override;

  void Run(void* argument) override;

  std::atomic<int32_t> quit{0};
  os::Event* wakeEvent;
  uint8_t index;
  kxTaskManager* manager;
  std::atomic<int32_t> busy{0};
  std::atomic<int32_t> position{0};
  // The hand-over the worker was last woken for (see kxTaskManager).
  std::atomic<uint32_t> handOver{0};
  std::function<bool(int)> prepareHook;
  void* drawEnv = nullptr;
  void* viewState = nullptr;
};

class kxTaskManager : public zokxStlAllocator {
 public:
  static constexpr int kPriorityCount = 128;
  static constexpr int kWorkerCount = 2;

  kxTaskManager();
  ~kxTaskManager() override;
  kxTaskManager(const kxTaskManager&) = delete;
  kxTaskManager& operator=(const kxTaskManager&) = delete;

  bool AddTask(kxTask* task);
  void RemoveTask(kxTask* task);

  void RunTasks(int first, int last, bool useBlockMask);
  void RunAllTasks(bool useBlockMask) { RunTasks(0, 128, useBlockMask); }

  void PushBlockMask(uint32_t mask);
  void PopBlockMask();
  uint32_t GetBlockMask() const { return topBlockMask_.load(std::memory_order_acquire); }
  void ClearBlockMasks();

  void SetPriorityRedirect(int list, int position);

  void SetDispatchHook(std::function<int(int)> hook) { dispatchHook_ = std::move(hook); }
  void SetDispatchNotifyHook(std::function<void()> hook) { dispatchNotifyHook_ = std::move(hook); }
  void SetWorkerSelectHook(std::function<int(int)> hook) { workerSelectHook_ = std::move(hook); }
  // Whether the dispatch, dispatch-notify and worker-select hooks are set.
  bool HasWorkerHooks() const {
    return static_cast<bool>(dispatchHook_) && static_cast<bool>(dispatchNotifyHook_) &&
           static_cast<bool>(workerSelectHook_);
  }
  void SetWorkerPrepareHook(const std::function<bool(int)>& hook);

  void WaitWorkers(uint32_t mask);

  // Process-wide task mode word (1 at start) with an 8-deep save stack.
  static void PushTaskMode(int32_t mode);
  static int32_t PopTaskMode();
  static int32_t GetTaskMode();

  int32_t redirectEnabled = 0;

  // Introspection for diagnostics and tests.
  size_t GetTaskCount(int priority) const;
  int GetStartedWorkers() const { return startedWorkers_.load(); }
  uint32_t GetBusyWorkers() const { return busyWorkers_; }

 private:
  friend class kxTaskWorker;

  using TaskList = zokxList<kxTask*>;

  void WalkList(int list, bool useBlockMask);
  void RunTasksOnWorkers(int list, int position, bool useBlockMask, int kind);
  // Takes and runs the next task of hand-over `handOver`; false once its
  // tasks are all taken or another hand-over has become current.
  bool TakeAndRunNext(uint32_t handOver);
  uint32_t CurrentBlockMask(bool useBlockMask) const;
  bool IsListInUse(int list) const;
  void PurgeIfIdle(int list);

  TaskList lists_[kPriorityCount];
  // Main-thread bookkeeping that keeps walks safe: while a list is walked (or
  // handed to the workers) removed tasks leave a null entry that is purged
  // once the list is idle again.
  int32_t walkDepth_[kPriorityCount] = {};
  bool dirty_[kPriorityCount] = {};

  zokxDeque<uint32_t> blockMasks_;
  std::atomic<uint32_t> topBlockMask_{0};

  kxTaskWorker* workers_[kWorkerCount] = {};
  std::atomic<int> startedWorkers_{0};
  uint32_t busyWorkers_ = 0;
  zokxCriticalSection lock_;
  os::Event* doneEvents_[kWorkerCount] = {};
  // Set whenever a taker finds the hand-over's cursor at its end: the
  // dispatcher of a list that returns once every task is taken sleeps on it.
  os::Event* takenEvent_ = nullptr;

  // Shared work cursor of a hand-over, guarded by lock_. Every hand-over
  // gets the next serial; a worker takes tasks only from the one it was
  // woken for, so a worker still busy with an earlier list never runs the
  // tasks of a list handed to the other worker with its own draw state.
  int32_t currentList_ = -1;
  uint32_t handOver_ = 0;
  TaskList::iterator cursor_;
  std::atomic<int32_t> useBlockMaskForWorkers_{0};
  void* dispatcherDrawEnv_ = nullptr;
  void* dispatcherViewState_ = nullptr;

  std::function<int(int)> dispatchHook_;
  std::function<void()> dispatchNotifyHook_;
  std::function<int(int)> workerSelectHook_;

  int16_t redirectFrom_[kPriorityCount];
  int16_t redirectTo_[kPriorityCount];

  bool destroying_ = false;
};
