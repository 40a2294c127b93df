#include "effects/zokxlayerworker.h"

#include "effects/zokxdrawenv.h"
#include "effects/zokxlayer.h"
#include "renderbridge/zorxdrawstate.h"
#include "renderbridge/zorxmatrixstack.h"

namespace {

zokxLayerWorkerPool* g_pool = nullptr;

// The creator's priority.
constexpr int kWorkerPriority = 5;

}  // namespace

// ---- workers ----

zokxLayerWorker::zokxLayerWorker(zokxLayerWorkerPool* pool, uint8_t index) : pool_(pool), index_(index) {
  zorxCreateEvent(&wake_);
}

zokxLayerWorker::~zokxLayerWorker() {
  Close();
  zorxDestroyEvent(&wake_);
}

void zokxLayerWorker::RequestQuit() {
  quit_.store(1);
  zorxSetEvent(&wake_);
}

void zokxLayerWorker::Run(void*) {
  zorxRegisterDrawThread();
  pool_->CountStarted();
  zorxSetMatrixStack(matrixStack_, kMatrixStackDepth);
  while (quit_.load() == 0) {
    zorxWaitEvent(&wake_);
    if (quit_.load() != 0) break;
    pool_->Work(this);
  }
  zorxUnregisterDrawThread();
}

// ---- pool ----

zokxLayerWorkerPool::zokxLayerWorkerPool() {
  lock_.Enable();
  zorxCreateEvent(&done_);
  zorxCreateEvent(&startedEvent_);
}

zokxLayerWorkerPool::~zokxLayerWorkerPool() {
  zorxDestroyEvent(&startedEvent_);
  zorxDestroyEvent(&done_);
  lock_.Disable();
}

zokxLayerWorkerPool* zokxLayerWorkerPool::Get() { return g_pool; }

void zokxLayerWorkerPool::Start(uint32_t count) {
  if (g_pool != nullptr) return;
  if (count > kMaxWorkers) count = kMaxWorkers;
  zokxLayerWorkerPool* pool = new zokxLayerWorkerPool();
  for (uint32_t i = 0; i < count; ++i) {
    pool->workers_[i] = new zokxLayerWorker(pool, static_cast<uint8_t>(i));
    pool->workerCount_ = i + 1;
    if (pool->workers_[i]->Start(nullptr, kWorkerPriority, "LAYER_SUB_THREAD") != 1) {
      // A worker the system could not start is dropped; the others still help.
      delete pool->workers_[i];
      pool->workers_[i] = nullptr;
      pool->workerCount_ = i;
      break;
    }
  }
  // Every started worker counts itself and then signals; a signal always
  // follows the last count, so the wait ends once all are counted.
  while (pool->GetStartedCount() < pool->workerCount_) zorxWaitEvent(&pool->startedEvent_);
  g_pool = pool;
}

void zokxLayerWorkerPool::Stop() {
  zokxLayerWorkerPool* pool = g_pool;
  if (pool == nullptr) return;
  g_pool = nullptr;
  for (uint32_t i = 0; i < pool->workerCount_; ++i) pool->workers_[i]->RequestQuit();
  for (uint32_t i = 0; i < pool->workerCount_; ++i) {
    pool->workers_[i]->Close();
    delete pool->workers_[i];
    pool->workers_[i] = nullptr;
  }
  delete pool;
}

uint32_t zokxLayerWorkerPool::GetStartedCount() {
  zokxScopedLock guard(&lock_, 0);
  guard.Lock();
  return started_;
}

void zokxLayerWorkerPool::CountStarted() {
  {
    zokxScopedLock guard(&lock_, 0);
    guard.Lock();
    ++started_;
  }
  zorxSetEvent(&startedEvent_);
}

zokxDrawNode* zokxLayerWorkerPool::TakeLocked() {
  zokxDrawNode* node = queue_;
  if (node != nullptr) queue_ = node->next;
  return node;
}

void zokxLayerWorkerPool::DrawShared(zokxLayer* layer, zokxDrawNode* head) {
  uint32_t workers;
  {
    zokxScopedLock guard(&lock_, 0);
    guard.Lock();
    busyMask_ = 0;
    workTaken_ = 0;
    layer_ = layer;
    env_ = zokxDrawEnv::GetCurrent();
    queue_ = head;
    workers = started_;
  }
  // The calling thread takes the first node itself: a worker is woken only
  // for a node beyond it, so a pass over one node wakes none.
  uint32_t woken = 0;
  for (const zokxDrawNode* node = head != nullptr ? head->next : nullptr; node != nullptr && woken < workers;
       node = node->next)
    ++woken;
  for (uint32_t i = 0; i < woken; ++i) workers_[i]->Wake();

  for (;;) {
    zokxDrawNode* node;
    {
      zokxScopedLock guard(&lock_, 0);
      guard.Lock();
      node = TakeLocked();
    }
    if (node == nullptr) break;
    zokxDrawTaggedNode(node, layer);
  }

  {
    // With no worker holding work the caller ends the pass itself; otherwise
    // the last busy worker signals when it finds the queue empty.
    zokxScopedLock guard(&lock_, 0);
    guard.Lock();
    if (workTaken_ == 0) zorxSetEvent(&done_);
  }
  zorxWaitEvent(&done_);
}

void zokxLayerWorkerPool::Work(zokxLayerWorker* worker) {
  const uint32_t bit = 1u << worker->GetIndex();
  zokxLayer* layer;
  zokxDrawEnv* env;
  {
    zokxScopedLock guard(&lock_, 0);
    guard.Lock();
    if (queue_ == nullptr) return;
    busyMask_ |= bit;
    workTaken_ = 1;
    layer = layer_;
    env = env_;
  }
  bool first = true;
  for (;;) {
    zokxDrawNode* node;
    {
      zokxScopedLock guard(&lock_, 0);
      guard.Lock();
      node = TakeLocked();
      if (node == nullptr) {
        busyMask_ &= ~bit;
        if (busyMask_ == 0) zorxSetEvent(&done_);
        return;
      }
    }
    if (first) {
      // Record inside the pass's draw sequence, reading the drawing
      // thread's environment.
      zorxSyncThreadContext();
      zokxDrawEnv::SetCurrent(env);
      first = false;
    }
    zokxDrawTaggedNode(node, layer);
  }
}
