#include "kxtaskmanager.h"

#include "kxtask.h"
#include "kxtaskdrawstate.h"
#include "os/os.h"

namespace {

kxTaskDrawStateOps g_drawStateOps;

// The task mode word and its save stack, written on the main thread and read
// by the workers.
std::atomic<int32_t> g_taskMode{1};
int32_t g_taskModeStack[8];
int g_taskModeDepth = 0;

constexpr int kNoWorker = -1;

}  // namespace

void kxSetTaskDrawStateOps(const kxTaskDrawStateOps* ops) {
  g_drawStateOps = ops != nullptr ? *ops : kxTaskDrawStateOps{};
}

const kxTaskDrawStateOps& kxGetTaskDrawStateOps() { return g_drawStateOps; }

// ---------------------------------------------------------------------------
// Worker

kxTaskWorker::kxTaskWorker(uint8_t workerIndex, kxTaskManager* owner)
    : wakeEvent(new os::Event(false, false)), index(workerIndex), manager(owner) {
  const kxTaskDrawStateOps& ops = kxGetTaskDrawStateOps();
  if (ops.createDrawEnv != nullptr) drawEnv = ops.createDrawEnv();
  if (ops.createViewState != nullptr) viewState = ops.createViewState();
}

kxTaskWorker::~kxTaskWorker() {
  Close();
  const kxTaskDrawStateOps& ops = kxGetTaskDrawStateOps();
  if (drawEnv != nullptr && ops.destroyDrawEnv != nullptr) ops.destroyDrawEnv(drawEnv);
  if (viewState != nullptr && ops.destroyViewState != nullptr) ops.destroyViewState(viewState);
  delete wakeEvent;
}

void kxTaskWorker::Run(void* /*argument*/) {
  const kxTaskDrawStateOps& ops = kxGetTaskDrawStateOps();
  if (ops.setupWorkerThread != nullptr) ops.setupWorkerThread();
  if (manager == nullptr) return;
  manager->lock_.Lock();
  manager->startedWorkers_.fetch_add(1);
  manager->lock_.Unlock();

  wakeEvent->Wait();
  if (quit.load() != 0) return;
  for (;;) {
    // The hand-over this worker was woken for: it takes tasks only while that
    // one is current. Its draw state is prepared for that list alone, so a
    // list handed to the other worker meanwhile is never run with it.
    const uint32_t mine = handOver.load();
    manager->lock_.Lock();
    const bool empty =
        mine != manager->handOver_ || manager->currentList_ < 0 || manager->lists_[manager->currentList_].empty();
    manager->lock_.Unlock();
    if (!empty) {
      if (prepareHook && prepareHook(position.load())) {
        if (drawEnv != nullptr && manager->dispatcherDrawEnv_ != nullptr && ops.copyDrawEnv != nullptr)
          ops.copyDrawEnv(drawEnv, manager->dispatcherDrawEnv_);
        if (viewState != nullptr && manager->dispatcherViewState_ != nullptr && ops.copyViewState != nullptr)
          ops.copyViewState(viewState, manager->dispatcherViewState_);
      }
      if (ops.makeCurrent != nullptr) ops.makeCurrent(drawEnv, viewState);
      while (manager->TakeAndRunNext(mine)) {
      }
    }
    // Idle before the done signal, so that a waited-for worker is never seen busy.
    busy.store(0);
    manager->doneEvents_[index]->Set();
    wakeEvent->Wait();
    if (quit.load() != 0) return;
  }
}

// ---------------------------------------------------------------------------
// Manager

kxTaskManager::kxTaskManager() {
  SetSecondFlag();
  lock_.Enable();
  for (int w = 0; w < kWorkerCount; ++w) doneEvents_[w] = new os::Event(false, false);
  takenEvent_ = new os::Event(false, false);
  for (int i = 0; i < kPriorityCount; ++i) {
    redirectFrom_[i] = -1;
    redirectTo_[i] = -1;
  }
  PushHeap();
  for (int w = 0; w < kWorkerCount; ++w) {
    workers_[w] = kxNew<kxTaskWorker>(static_cast<uint8_t>(w), this);
    workers_[w]->Start(nullptr, 5, "TASKMANAGER_SUB_THREAD");
  }
  PopHeap();
  while (startedWorkers_.load() < kWorkerCount) zokxThread::Sleep(1);
}

kxTaskManager::~kxTaskManager() {
  for (kxTaskWorker* worker : workers_) {
    worker->quit.store(1);
    worker->busy.store(0);
    worker->wakeEvent->Set();
  }
  PushHeap();
  for (kxTaskWorker*& worker : workers_) {
    worker->Close();
    kxDelete(worker);
    worker = nullptr;
  }
  lock_.Disable();
  // Tasks still registered are deleted here; their destructors' unregistering
  // finds nothing to do.
  destroying_ = true;
  for (TaskList& list : lists_) {
    for (kxTask* task : list) kxDelete(task);
    list.clear();
  }
  blockMasks_.clear();
  PopHeap();
  dispatchHook_ = nullptr;
  dispatchNotifyHook_ = nullptr;
  workerSelectHook_ = nullptr;
  for (os::Event*& event : doneEvents_) {
    delete event;
    event = nullptr;
  }
  delete takenEvent_;
  takenEvent_ = nullptr;
}

bool kxTaskManager::AddTask(kxTask* task) {
  if (task == nullptr || static_cast<uint32_t>(task->GetPriority()) >= kPriorityCount) return false;
  if (destroying_) return false;
  PushHeap();
  lock_.Lock();
  lists_[task->GetPriority()].push_back(task);
  lock_.Unlock();
  PopHeap();
  return true;
}

void kxTaskManager::RemoveTask(kxTask* task) {
  if (task == nullptr || static_cast<uint32_t>(task->GetPriority()) >= kPriorityCount) return;
  if (destroying_) return;
  const int priority = task->GetPriority();
  TaskList& list = lists_[priority];
  PushHeap();
  lock_.Lock();
  if (IsListInUse(priority)) {
    // A walk holds a position in this list: leave the node, drop the task.
    for (kxTask*& entry : list) {
      if (entry == task) {
        entry = nullptr;
        dirty_[priority] = true;
      }
    }
  } else {
    list.remove(task);
  }
  lock_.Unlock();
  PopHeap();
}

bool kxTaskManager::IsListInUse(int list) const {
  return walkDepth_[list] > 0 || (busyWorkers_ != 0 && currentList_ == list);
}

void kxTaskManager::PurgeIfIdle(int list) {
  if (!dirty_[list] || IsListInUse(list)) return;
  PushHeap();
  lock_.Lock();
  lists_[list].remove(nullptr);
  dirty_[list] = false;
  lock_.Unlock();
  PopHeap();
}

uint32_t kxTaskManager::CurrentBlockMask(bool useBlockMask) const { return useBlockMask ? GetBlockMask() : 0u; }

void kxTaskManager::RunTasks(int first, int last, bool useBlockMask) {
  uint32_t from = static_cast<uint32_t>(first);
  uint32_t to = static_cast<uint32_t>(last);
  if (from >= kPriorityCount) from = kPriorityCount - 1;
  if (to >= kPriorityCount) to = kPriorityCount - 1;
  if (from > to) return;

  for (uint32_t i = from; i <= to; ++i) {
    const int position = static_cast<int>(i);
    int list = position;
    const int32_t mode = g_taskMode.load(std::memory_order_relaxed);
    if (redirectEnabled != 0 && mode != 0) {
      if (redirectFrom_[position] >= 0) continue;
      if (redirectTo_[position] >= 0) list = redirectTo_[position];
    }
    if (lists_[list].empty()) continue;
    int kind = 0;
    if (dispatchHook_) {
      kind = dispatchHook_(position);
      if (kind == 99) continue;
    }
    if (mode != 0 && kind != 0) {
      RunTasksOnWorkers(list, position, useBlockMask, kind);
      continue;
    }
    WalkList(list, useBlockMask);
  }
}

void kxTaskManager::WalkList(int list, bool useBlockMask) {
  TaskList& tasks = lists_[list];
  ++walkDepth_[list];
  // The end is read again after every task, so tasks appended to this list
  // while it is walked run in the same walk. Removed tasks leave null entries.
  for (TaskList::iterator it = tasks.begin(); it != tasks.end(); ++it) {
    kxTask* task = *it;
    if (task != nullptr) task->Execute(CurrentBlockMask(useBlockMask));
  }
  --walkDepth_[list];
  PurgeIfIdle(list);
}

void kxTaskManager::RunTasksOnWorkers(int list, int position, bool useBlockMask, int kind) {
  const int selected = workerSelectHook_ ? workerSelectHook_(position) : kNoWorker;
  const bool allSelected = selected < 0;
  if (kind == 1) WaitWorkers(0xFFFF);

  // A selected worker that was handed work before and has not been waited for
  // is waited for now, so that it is idle and wakes for this list: waking a
  // worker that is just finishing would leave the list to nobody.
  uint32_t selectedMask = 0;
  for (int w = 0; w < kWorkerCount; ++w) {
    if (allSelected || w == selected) selectedMask |= 1u << w;
  }
  WaitWorkers(selectedMask);

  // A worker is woken only for a task the others leave it: the calling
  // thread, when it helps, takes the first one itself, so a list of one task
  // handed over with every worker helping wakes none.
  const bool callerHelps = kind == 1 && allSelected;
  size_t forWorkers = lists_[list].size();
  if (callerHelps && forWorkers > 0) --forWorkers;

  int woken = 0;
  lock_.Lock();
  const int previousList = currentList_;
  currentList_ = list;
  const uint32_t handOver = ++handOver_;
  // No cursor points into the previous list any more.
  if (previousList >= 0 && previousList != list) PurgeIfIdle(previousList);
  cursor_ = lists_[list].begin();
  useBlockMaskForWorkers_.store(useBlockMask ? 1 : 0);
  const kxTaskDrawStateOps& ops = kxGetTaskDrawStateOps();
  dispatcherDrawEnv_ = ops.currentDrawEnv != nullptr ? ops.currentDrawEnv() : nullptr;
  dispatcherViewState_ = ops.currentViewState != nullptr ? ops.currentViewState() : nullptr;
  if (dispatchNotifyHook_) dispatchNotifyHook_();
  for (int w = 0; w < kWorkerCount; ++w) {
    kxTaskWorker* worker = workers_[w];
    if (static_cast<size_t>(woken) >= forWorkers) break;
    if (worker->busy.load() != 0 || (selectedMask & (1u << w)) == 0) continue;
    worker->position.store(position);
    worker->handOver.store(handOver);
    worker->busy.store(1);
    busyWorkers_ |= 1u << w;
    worker->wakeEvent->Set();
    ++woken;
  }
  lock_.Unlock();

  if (woken == 0) {
    // No worker could take the list (an unknown worker index, or no task
    // beyond the caller's own): run it here. The list counts as walked, so
    // a task removed meanwhile leaves its entry for the cursor to pass.
    ++walkDepth_[list];
    while (TakeAndRunNext(handOver)) {
    }
    --walkDepth_[list];
    PurgeIfIdle(list);
    return;
  }

  if (kind == 1 && allSelected) {
    while (TakeAndRunNext(handOver)) {
    }
    WaitWorkers(0xFFFF);
  } else if (kind == 1) {
    WaitWorkers(0xFFFF);
  } else if (kind == 2) {
    // Returns once every task has been taken; the last ones may still run.
    // A taker that finds the cursor at the end sets the event, so the
    // dispatcher sleeps instead of spinning on the lock the takers need; a
    // set left over from an earlier hand-over only costs one more look.
    for (;;) {
      lock_.Lock();
      const bool taken = cursor_ == lists_[currentList_].end();
      lock_.Unlock();
      if (taken) break;
      takenEvent_->Wait();
    }
  } else {
    WaitWorkers(0xFFFF);
  }
}

bool kxTaskManager::TakeAndRunNext(uint32_t handOver) {
  kxTask* task = nullptr;
  lock_.Lock();
  if (currentList_ < 0 || handOver != handOver_) {
    lock_.Unlock();
    return false;
  }
  TaskList& tasks = lists_[currentList_];
  while (cursor_ != tasks.end() && task == nullptr) {
    task = *cursor_;
    ++cursor_;
  }
  const bool allTaken = cursor_ == tasks.end();
  lock_.Unlock();
  if (allTaken) takenEvent_->Set();
  if (task != nullptr) task->Execute(CurrentBlockMask(useBlockMaskForWorkers_.load() != 0));
  lock_.Lock();
  const bool more = handOver == handOver_ && cursor_ != lists_[currentList_].end();
  lock_.Unlock();
  return more;
}

void kxTaskManager::WaitWorkers(uint32_t mask) {
  const uint32_t wanted = mask & 0xFFu;
  for (int w = 0; w < kWorkerCount; ++w) {
    const uint32_t bit = 1u << w;
    if ((wanted & bit) != 0 && (busyWorkers_ & bit) != 0) {
      doneEvents_[w]->Wait();
      busyWorkers_ &= ~bit;
    }
  }
  if (busyWorkers_ == 0 && currentList_ >= 0) PurgeIfIdle(currentList_);
}

void kxTaskManager::PushBlockMask(uint32_t mask) {
  PushHeap();
  blockMasks_.push_back(mask);
  PopHeap();
  topBlockMask_.store(mask, std::memory_order_release);
}

void kxTaskManager::PopBlockMask() {
  if (blockMasks_.empty()) return;
  PushHeap();
  blockMasks_.pop_back();
  PopHeap();
  topBlockMask_.store(blockMasks_.empty() ? 0u : blockMasks_.back(), std::memory_order_release);
}

void kxTaskManager::ClearBlockMasks() {
  while (!blockMasks_.empty()) PopBlockMask();
}

void kxTaskManager::SetPriorityRedirect(int list, int position) {
  if (static_cast<uint32_t>(list) >= kPriorityCount || static_cast<uint32_t>(position) >= kPriorityCount) return;
  redirectFrom_[list] = static_cast<int16_t>(position);
  redirectTo_[position] = static_cast<int16_t>(list);
}

void kxTaskManager::SetWorkerPrepareHook(const std::function<bool(int)>& hook) {
  for (kxTaskWorker* worker : workers_) worker->prepareHook = hook;
}

size_t kxTaskManager::GetTaskCount(int priority) const {
  if (static_cast<uint32_t>(priority) >= kPriorityCount) return 0;
  size_t count = 0;
  for (kxTask* task : lists_[priority]) count += task != nullptr ? 1 : 0;
  return count;
}

void kxTaskManager::PushTaskMode(int32_t mode) {
  if (g_taskModeDepth < 8) g_taskModeStack[g_taskModeDepth++] = g_taskMode.load();
  g_taskMode.store(mode);
}

int32_t kxTaskManager::PopTaskMode() {
  if (g_taskModeDepth == 0) return g_taskMode.load();
  const int32_t mode = g_taskModeStack[--g_taskModeDepth];
  g_taskMode.store(mode);
  return mode;
}

int32_t kxTaskManager::GetTaskMode() { return g_taskMode.load(); }
