#include "effects/zokxparticledrawpool.h"

#include <thread>

#include "memory/zokxmemory.h"
#include "os/os.h"
#include "effects/zokxparticlenodelist.h"
#include "renderbridge/zorxdrawstate.h"
#include "renderbridge/zorxmatrixstack.h"

namespace {

// Owner flag of a particle draw worker's own draw environment.
constexpr int32_t kWorkerOwner = 1;
constexpr int kPriorityAboveNormal = 2;
constexpr int kPriorityOfCreator = 5;

// Whether `node` is `ancestor` or lies beneath it.
bool IsWithin(const zokxParticleNode* node, const zokxParticleNode* ancestor) {
  for (const zokxParticleNode* n = node; n != nullptr; n = n->parent)
    if (n == ancestor) return true;
  return false;
}

}  // namespace

// ---- worker ----

zokxParticleDrawWorker::zokxParticleDrawWorker(zokxParticleDrawPool* pool, uint32_t index)
    : pool_(pool), bit_(static_cast<uint8_t>(1u << index)) {
  immediateLock_.Enable();
  deferredLock_.Enable();
  zorxCreateEvent(&wake_);
}

zokxParticleDrawWorker::~zokxParticleDrawWorker() {
  Close();
  zorxDestroyEvent(&wake_);
  deferredLock_.Disable();
  immediateLock_.Disable();
}

void zokxParticleDrawWorker::RequestQuit() {
  quit_.store(1);
  zorxSetEvent(&wake_);
}

void zokxParticleDrawWorker::Post(const zokxParticleDrawJob& job) {
  zokxScopedLock guard(&immediateLock_);
  guard.Lock();
  const bool deferred = zokxParticleIsDeferred();
  if (deferred) {
    for (const zokxParticleDrawJob& queued : immediate_)
      if (queued.node == job.node && queued.start == job.start && queued.count == job.count) return;
  }
  immediate_.push_back(job);
  immediate_.back().serial = ++nextSerial_;
  pending_ += job.particles;
  if (!deferred) pool_->WakeWorker(this);
}

uint32_t zokxParticleDrawWorker::GetPending() {
  zokxScopedLock guard(&immediateLock_);
  guard.Lock();
  return pending_;
}

bool zokxParticleDrawWorker::IsQueueEmpty() {
  zokxScopedLock guard(&immediateLock_);
  guard.Lock();
  return immediate_.empty();
}

bool zokxParticleDrawWorker::GetQueued(bool deferredQueue, uint32_t index, zokxParticleDrawJob* out) {
  zokxCriticalSection& lock = deferredQueue ? deferredLock_ : immediateLock_;
  std::deque<zokxParticleDrawJob>& queue = deferredQueue ? deferred_ : immediate_;
  zokxScopedLock guard(&lock);
  guard.Lock();
  if (index >= queue.size()) return false;
  *out = queue[index];
  return true;
}

void zokxParticleDrawWorker::Purge(const zokxParticleNodeList* list) {
  drop_.store(1);
  {
    zokxScopedLock guard(&immediateLock_);
    guard.Lock();
    for (auto it = immediate_.begin(); it != immediate_.end();) {
      if (list != nullptr && it->node != list) {
        ++it;
        continue;
      }
      pending_ -= it->particles;
      it = immediate_.erase(it);
    }
  }
  zokxScopedLock guard(&deferredLock_);
  guard.Lock();
  for (auto it = deferred_.begin(); it != deferred_.end();)
    it = (list == nullptr || it->node == list) ? deferred_.erase(it) : it + 1;
}

void zokxParticleDrawWorker::Forget(const zokxParticleNode* node) {
  {
    zokxScopedLock guard(&immediateLock_);
    guard.Lock();
    for (auto it = immediate_.begin(); it != immediate_.end();) {
      if (!IsWithin(it->node, node)) {
        ++it;
        continue;
      }
      pending_ -= it->particles;
      it = immediate_.erase(it);
    }
  }
  {
    zokxScopedLock guard(&deferredLock_);
    guard.Lock();
    for (auto it = deferred_.begin(); it != deferred_.end();)
      it = IsWithin(it->node, node) ? deferred_.erase(it) : it + 1;
  }
  // A job taken before the removal above is still drawing: wait for it.
  if (threadId_.load() == os::CurrentThreadId()) return;
  std::unique_lock<std::mutex> hold(runningLock_);
  runningDone_.wait(hold, [&] { return running_ == nullptr || !IsWithin(running_, node); });
}

void zokxParticleDrawWorker::FinishJob(bool fromDeferred, uint64_t serial, uint32_t particles) {
  // The job that ran leaves its queue only if it is still queued: a purge
  // may have taken it out already, and another job may stand in front now.
  zokxCriticalSection& lock = fromDeferred ? deferredLock_ : immediateLock_;
  std::deque<zokxParticleDrawJob>& queue = fromDeferred ? deferred_ : immediate_;
  zokxScopedLock guard(&lock);
  guard.Lock();
  for (auto it = queue.begin(); it != queue.end(); ++it) {
    if (it->serial != serial) continue;
    queue.erase(it);
    if (!fromDeferred) pending_ -= particles;
    break;
  }
}

void zokxParticleDrawWorker::Run(void*) {
  threadId_.store(os::CurrentThreadId());
  zorxRegisterDrawThread();
  auto* stack = static_cast<float*>(zokxNewArray(sizeof(float) * 16 * kMatrixStackDepth, __FILE__, __LINE__));
  if (stack != nullptr) zorxSetMatrixStack(stack, kMatrixStackDepth);
  zokxDrawEnv* env = ZOKX_NEW zokxDrawEnv();
  if (env != nullptr) env->owner = kWorkerOwner;
  zokxDrawEnv::SetCurrent(env);

  while (quit_.load() == 0) {
    const bool deferred = zokxParticleIsDeferred();
    zokxCriticalSection& lock = deferred ? deferredLock_ : immediateLock_;
    std::deque<zokxParticleDrawJob>& queue = deferred ? deferred_ : immediate_;
    lock.Lock();
    if (queue.empty()) {
      pool_->ClearBusy(bit_);
      lock.Unlock();
      zorxWaitEvent(&wake_);
      continue;
    }
    zokxParticleDrawJob job = queue.front();
    {
      std::lock_guard<std::mutex> hold(runningLock_);
      running_ = job.node;
    }
    lock.Unlock();

    const bool dropped = deferred && drop_.exchange(0) != 0;
    if (!dropped) {
      if (env != nullptr) env->Restore(job.snapshot);
      zokxView::SetCurrent(&job.view);
      zorxLoadMatrix(job.matrix);
      if (purge_.load() != 0) {
        Purge(nullptr);
        drop_.store(0);
        purge_.store(0);
      }
      job.node->DrawRange(job.start, job.count);
      job.node->AfterJob();
      zokxView::SetCurrent(nullptr);
      FinishJob(deferred, job.serial, job.particles);
    }
    {
      std::lock_guard<std::mutex> hold(runningLock_);
      running_ = nullptr;
    }
    runningDone_.notify_all();
  }

  zokxDrawEnv::SetCurrent(nullptr);
  zokxDestroy(env);
  zorxSetMatrixStack(nullptr, 0);
  zokxDelete(stack);
  zorxUnregisterDrawThread();
}

// ---- pool ----

zokxParticleDrawPool& zokxParticleDrawPool::Get() {
  static zokxParticleDrawPool pool;
  return pool;
}

zokxParticleDrawPool::zokxParticleDrawPool() = default;

zokxParticleDrawPool::~zokxParticleDrawPool() { Shutdown(); }

int32_t zokxParticleDrawPool::StartDrawThreads(uint32_t count, uint32_t threshold, int32_t firstHighPriority) {
  if (!workers_.empty()) return 1;
  workerCount_ = count & 0xFF;
  threshold_ = threshold;
  firstHighPriority_ = firstHighPriority;
  lock_.Enable();
  busy_.store(0);
  heapId_ = CurrentHeapId();
  workers_.reserve(workerCount_);
  for (uint32_t i = 0; i < workerCount_; ++i) {
    auto* worker = ZOKX_NEW zokxParticleDrawWorker(this, i);
    if (worker == nullptr) break;
    const int priority = firstHighPriority_ != 0 && i == 0 ? kPriorityAboveNormal : kPriorityOfCreator;
    if (worker->Start(nullptr, priority, "PARTICLE_DRAW_THREAD") != 1) {
      zokxDestroy(worker);
      break;
    }
    workers_.push_back(worker);
  }
  workerCount_ = static_cast<uint32_t>(workers_.size());
  return 1;
}

void zokxParticleDrawPool::Shutdown() {
  zokxScopedHeapId heap(heapId_);
  for (zokxParticleDrawWorker* worker : workers_) {
    worker->RequestQuit();
    // Joined before it is deleted: a worker may still be drawing a job.
    worker->Close();
    zokxDestroy(worker);
  }
  workers_.clear();
  workerCount_ = 0;
  busy_.store(0);
  lock_.Disable();
}

void zokxParticleDrawPool::ClearBusy(uint8_t bit) {
  zokxScopedLock guard(&lock_);
  guard.Lock();
  busy_.fetch_and(static_cast<uint8_t>(~bit));
}

void zokxParticleDrawPool::WakeWorker(zokxParticleDrawWorker* worker) {
  zokxScopedLock guard(&lock_);
  guard.Lock();
  if ((busy_.load() & worker->GetBit()) != 0) return;
  busy_.fetch_or(worker->GetBit());
  worker->Wake();
}

int32_t zokxParticleDrawPool::PickWorker(bool fromFirst) {
  const int32_t n = static_cast<int32_t>(workers_.size());
  if (n == 0) return -1;
  int32_t best = -1;
  uint32_t bestPending = 0;
  for (int32_t k = 0; k < n; ++k) {
    const int32_t i = fromFirst ? k : n - 1 - k;
    zokxParticleDrawWorker* w = workers_[i];
    if (w->IsQueueEmpty()) return i;
    const uint32_t pending = w->GetPending();
    if (best < 0 || pending < bestPending) {
      best = i;
      bestPending = pending;
    }
  }
  return best;
}

void zokxParticleDrawPool::PostRange(zokxParticleNodeList* list, int32_t start, int32_t count, uint32_t particles) {
  if (particles == 0 || list == nullptr || workers_.empty()) return;
  zokxParticleDrawJob job;
  job.node = list;
  if (zokxDrawEnv* env = zokxDrawEnv::GetCurrent()) env->Snapshot(job.snapshot);
  if (const zokxView* view = zokxView::GetCurrent()) job.view = *view;
  zorxGetMatrix(job.matrix);
  job.start = start;
  job.count = count;
  job.particles = particles;
  // Deferred jobs all go to the second worker (the last one when there is
  // only one).
  const bool deferred = zokxParticleIsDeferred();
  const int32_t index = deferred ? (workers_.size() > 1 ? 1 : 0) : PickWorker(true);
  workers_[static_cast<size_t>(index)]->Post(job);
}

void zokxParticleDrawPool::SplitDraw(zokxParticleNodeList* list) {
  if (enabled_.load() == 0 || list == nullptr || workers_.empty()) return;
  uint32_t total = list->Count();
  if (total < threshold_) {
    PostRange(list, 0, list->GetChildCount(), total);
    return;
  }
  const uint32_t n = static_cast<uint32_t>(workers_.size());
  const uint32_t share = (total + n - 1) / n;
  int32_t first = 0, children = 0;
  uint32_t particles = 0;
  for (zokxParticleNode* c = list->GetFirst(); c != nullptr && total > 0;) {
    const uint32_t p = c->Count();
    if (particles + p > share && children > 0) {
      PostRange(list, first, children, particles);
      first += children;
      children = 0;
      particles = 0;
      continue;  // the same child opens the next batch
    }
    ++children;
    particles += p;
    total = p < total ? total - p : 0;
    if (total == 0) {
      PostRange(list, first, children, particles);
      children = 0;
    }
    c = c->GetNext();
  }
  // Children that counted fewer particles than the total taken before.
  if (children > 0) PostRange(list, first, children, particles);
}

void zokxParticleDrawPool::DropJobsFor(const zokxParticleNodeList* list) {
  for (zokxParticleDrawWorker* w : workers_) w->Purge(list);
}

void zokxParticleDrawPool::ForgetNode(const zokxParticleNode* node) {
  for (zokxParticleDrawWorker* w : workers_) w->Forget(node);
}

void zokxParticleDrawPool::RequestPurge() {
  for (zokxParticleDrawWorker* w : workers_) w->RequestPurge();
}

void zokxParticleDrawPool::BeginDeferredFrame() {
  for (zokxParticleDrawWorker* w : workers_) {
    zokxScopedLock immediate(&w->immediateLock_);
    immediate.Lock();
    zokxScopedLock deferred(&w->deferredLock_);
    deferred.Lock();
    for (zokxParticleDrawJob& job : w->immediate_) w->deferred_.push_back(job);
    w->immediate_.clear();
    w->pending_ = 0;
  }
}

void zokxParticleDrawPool::WakeAll() {
  // A worker with no deferred job would only find its queue empty and sleep
  // again: it is left asleep. Deferred jobs are queued only here on this
  // thread (BeginDeferredFrame), so none can arrive after the look.
  for (zokxParticleDrawWorker* w : workers_) {
    bool queued;
    {
      zokxScopedLock guard(&w->deferredLock_);
      guard.Lock();
      queued = !w->deferred_.empty();
    }
    if (queued) WakeWorker(w);
  }
}

void zokxParticleDrawPool::WaitWorkers() {
  BeginWait();
  while (busy_.load() != 0) {
    WaitStep();
    std::this_thread::yield();
  }
  EndWait();
}

void zokxParticleDrawPool::StartDeferredFrame() {
  if (!zokxParticleIsDeferred()) return;
  BeginDeferredFrame();
  WakeAll();
}

void zokxParticleDrawPool::EndScreen() {
  if (zokxParticleIsDeferred()) WaitWorkers();
  SetEnabled(0);
}
