#include "render/zokxtraildrawpool.h"

#include <thread>

#include "effects/zokxeffectmanager.h"
#include "memory/zokxmemory.h"
#include "render/zokxtrailbase.h"
#include "renderbridge/zorxdrawstate.h"
#include "renderbridge/zorxmatrixstack.h"

namespace {

// Owner flag of a trail draw worker's own draw environment.
constexpr int32_t kWorkerOwner = 2;
constexpr int kPriorityOfCreator = 5;
constexpr uint32_t kMaxWorkers = 8;

// The release of a trail: its lights leave the scene, it finishes
// (leaving its group and releasing its resources).
void ReleaseTrail(zokxTrailBase* trail) {
  zokxEffectManager::GetInstance()->SetLightsRegistered(trail, false);
  trail->Finish();
}

}  // namespace

// ---- worker ----

zokxTrailDrawWorker::zokxTrailDrawWorker(zokxTrailDrawPool* pool, uint32_t index)
    : bit_(static_cast<uint8_t>(1u << index)), pool_(pool) {
  queueLock_.Enable();
  zorxCreateEvent(&wake_);
}

zokxTrailDrawWorker::~zokxTrailDrawWorker() {
  Close();
  zorxDestroyEvent(&wake_);
  queueLock_.Disable();
}

void zokxTrailDrawWorker::RequestQuit() {
  quit_.store(1);
  zorxSetEvent(&wake_);
}

uint32_t zokxTrailDrawWorker::GetPending() {
  zokxScopedLock guard(&queueLock_);
  guard.Lock();
  return static_cast<uint32_t>(queue_.size());
}

void zokxTrailDrawWorker::Post(const zokxTrailDrawJob& job) {
  zokxScopedLock guard(&queueLock_);
  guard.Lock();
  queue_.push_back(job);
  // Set under the queue lock: a worker clears its bit only while holding
  // the same lock with an empty queue, so the join never misses this job.
  if ((pool_->busy_.load() & bit_) == 0) {
    pool_->SetBusy(this);
    zorxSetEvent(&wake_);
  }
}

void zokxTrailDrawWorker::RunJob(zokxTrailDrawJob& job, zokxDrawEnv* env) {
  zokxScopedHeapId heap(job.heapId);
  if (env != nullptr) env->Restore(job.snapshot);
  zokxView::SetCurrent(&job.view);
  zorxLoadMatrix(job.matrix);
  switch (job.kind) {
    case zokxTrailDrawJob::kUpdate:
      job.trail->RunUpdate(job.value);
      pool_->UpdateDone(job.trail);
      break;
    case zokxTrailDrawJob::kDraw: job.trail->RunDraw(); break;
    case zokxTrailDrawJob::kRelease: ReleaseTrail(job.trail); break;
    default: break;
  }
  zokxView::SetCurrent(nullptr);
}

void zokxTrailDrawWorker::Run(void*) {
  zorxRegisterDrawThread();
  auto* stack = static_cast<float*>(zokxNewArray(sizeof(float) * 16 * kMatrixStackDepth, __FILE__, __LINE__));
  if (stack != nullptr) zorxSetMatrixStack(stack, kMatrixStackDepth);
  zokxDrawEnv* env = ZOKX_NEW zokxDrawEnv();
  if (env != nullptr) env->owner = kWorkerOwner;
  zokxDrawEnv::SetCurrent(env);

  while (quit_.load() == 0) {
    queueLock_.Lock();
    if (queue_.empty()) {
      pool_->ClearBusy(bit_);
      queueLock_.Unlock();
      zorxWaitEvent(&wake_);
      continue;
    }
    // The job stays queued while it runs, so that the queue counts it.
    zokxTrailDrawJob job = queue_.front();
    queueLock_.Unlock();
    RunJob(job, env);
    queueLock_.Lock();
    queue_.pop_front();
    queueLock_.Unlock();
  }

  zokxDrawEnv::SetCurrent(nullptr);
  zokxDestroy(env);
  zorxSetMatrixStack(nullptr, 0);
  zokxDelete(stack);
  zorxUnregisterDrawThread();
}

// ---- pool ----

zokxTrailDrawPool& zokxTrailDrawPool::Get() {
  static zokxTrailDrawPool pool;
  return pool;
}

zokxTrailDrawPool::zokxTrailDrawPool() {
  // The membership and release tables serve trails made before the workers
  // start (and without them).
  workerTableLock_.Enable();
  groupLock_.Enable();
  memberTableLock_.Enable();
  busyLock_.Enable();
}

zokxTrailDrawPool::~zokxTrailDrawPool() { StopDrawThreads(); }

int32_t zokxTrailDrawPool::StartDrawThreads(uint32_t count) {
  if (!workers_.empty()) return 1;
  count &= 0xFF;
  if (count > kMaxWorkers) count = kMaxWorkers;
  busy_.store(0);
  workers_.reserve(count);
  for (uint32_t i = 0; i < count; ++i) {
    auto* worker = ZOKX_NEW zokxTrailDrawWorker(this, i);
    if (worker == nullptr) break;
    if (worker->Start(nullptr, kPriorityOfCreator, "TRAIL_DRAW_THREAD") != 1) {
      zokxDestroy(worker);
      break;
    }
    workers_.push_back(worker);
  }
  return 1;
}

void zokxTrailDrawPool::StopDrawThreads() {
  for (zokxTrailDrawWorker* worker : workers_) {
    worker->RequestQuit();
    // Joined before it is deleted: the worker may still be running a job.
    worker->Close();
    zokxDestroy(worker);
  }
  workers_.clear();
  busy_.store(0);
  {
    zokxScopedLock guard(&workerTableLock_);
    guard.Lock();
    workerTable_.clear();
  }
  // Jobs left in the queues are gone with their workers; the trails whose
  // release was posted are deleted here (their destructor releases what
  // the release job did not).
  DeleteReleased();
}

uint32_t zokxTrailDrawPool::ChooseWorker() {
  uint32_t best = 0;
  uint32_t bestPending = 0;
  for (uint32_t i = 0; i < workers_.size(); ++i) {
    const uint32_t pending = workers_[i]->GetPending();
    if (pending == 0) return i;
    if (i == 0 || pending < bestPending) {
      best = i;
      bestPending = pending;
    }
  }
  return best;
}

void zokxTrailDrawPool::SetBusy(zokxTrailDrawWorker* worker) {
  zokxScopedLock guard(&busyLock_);
  guard.Lock();
  busy_.fetch_or(worker->GetBit());
}

void zokxTrailDrawPool::ClearBusy(uint8_t bit) {
  zokxScopedLock guard(&busyLock_);
  guard.Lock();
  busy_.fetch_and(static_cast<uint8_t>(~bit));
}

void zokxTrailDrawPool::RunInline(zokxTrailBase* trail, int32_t kind, int32_t value) {
  switch (kind) {
    case zokxTrailDrawJob::kUpdate: trail->RunUpdate(value); break;
    case zokxTrailDrawJob::kDraw: trail->RunDraw(); break;
    case zokxTrailDrawJob::kRelease:
      ReleaseTrail(trail);
      // No worker can hold the trail: it goes at once.
      for (auto it = released_.begin(); it != released_.end(); ++it) {
        if (it->first != trail) continue;
        zokxScopedHeapId heap(it->second);
        released_.erase(it);
        zokxDestroy(trail);
        break;
      }
      break;
    default: break;
  }
}

void zokxTrailDrawPool::PostJob(zokxTrailBase* trail, int32_t kind, int32_t value) {
  if (trail == nullptr || kind < zokxTrailDrawJob::kUpdate || kind > zokxTrailDrawJob::kRelease) return;
  if (kind == zokxTrailDrawJob::kRelease && !IsReleased(trail)) released_.emplace_back(trail, CurrentHeapId());
  if (workers_.empty()) {
    RunInline(trail, kind, value);
    return;
  }
  zokxTrailDrawJob job;
  job.trail = trail;
  job.kind = kind;
  job.value = value;
  job.heapId = CurrentHeapId();
  if (const zokxView* view = zokxView::GetCurrent()) job.view = *view;
  zorxGetMatrix(job.matrix);
  if (zokxDrawEnv* env = zokxDrawEnv::GetCurrent()) env->SnapshotLight(job.snapshot);

  uint32_t index = 0;
  {
    zokxScopedLock guard(&workerTableLock_);
    guard.Lock();
    auto it = workerTable_.find(trail);
    if (it != workerTable_.end()) {
      index = it->second;
    } else {
      index = ChooseWorker();
      // An update is pending from here until it has run: a draw or release
      // posted meanwhile follows it on the same worker.
      if (kind == zokxTrailDrawJob::kUpdate) workerTable_[trail] = index;
    }
  }
  workers_[index]->Post(job);
}

void zokxTrailDrawPool::UpdateDone(const zokxTrailBase* trail) {
  zokxScopedLock guard(&workerTableLock_);
  guard.Lock();
  workerTable_.erase(trail);
}

int32_t zokxTrailDrawPool::GetRecordedWorker(const zokxTrailBase* trail) {
  zokxScopedLock guard(&workerTableLock_);
  guard.Lock();
  auto it = workerTable_.find(trail);
  return it != workerTable_.end() ? static_cast<int32_t>(it->second) : -1;
}

void zokxTrailDrawPool::Join() {
  BeginWait();
  while (busy_.load() != 0) {
    WaitStep();
    std::this_thread::yield();
  }
  EndWait();
}

void zokxTrailDrawPool::DeleteReleased() {
  // Deleting a trail may not release another, but take the set first so
  // that the walk never sees a change.
  std::vector<std::pair<zokxTrailBase*, int32_t>> doomed;
  doomed.swap(released_);
  for (const auto& [trail, heapId] : doomed) {
    zokxScopedHeapId heap(heapId);
    zokxDestroy(trail);
  }
}

bool zokxTrailDrawPool::IsReleased(const zokxTrailElement* trail) const {
  for (const auto& entry : released_)
    if (static_cast<const zokxTrailElement*>(entry.first) == trail) return true;
  return false;
}

// ---- membership ----

void zokxTrailDrawPool::RegisterMember(zokxTrailElement* element, zokxTrailGroup* group) {
  zokxScopedLock guard(&memberTableLock_);
  guard.Lock();
  members_[element] = group;
  if (group != nullptr) groups_.insert(group);
}

zokxTrailElement* zokxTrailDrawPool::FindGroupMember(const zokxTrailGroup* group) {
  zokxScopedLock guard(&memberTableLock_);
  guard.Lock();
  if (groups_.count(group) == 0) return nullptr;
  for (const auto& [element, owner] : members_)
    if (owner == group) return element;
  return nullptr;
}

void zokxTrailDrawPool::ForgetMember(zokxTrailElement* element) {
  zokxScopedLock groupGuard(&groupLock_);
  groupGuard.Lock();
  zokxScopedLock guard(&memberTableLock_);
  guard.Lock();
  auto it = members_.find(element);
  if (it == members_.end()) return;
  zokxTrailGroup* group = it->second;
  members_.erase(it);
  // Only this member leaves; the group keeps the others.
  if (group != nullptr && groups_.count(group) != 0) group->RemoveMember(element);
}

void zokxTrailDrawPool::GroupGone(zokxTrailGroup* group) {
  zokxScopedLock groupGuard(&groupLock_);
  groupGuard.Lock();
  zokxScopedLock guard(&memberTableLock_);
  guard.Lock();
  for (auto it = members_.begin(); it != members_.end();) {
    if (it->second != group) {
      ++it;
      continue;
    }
    it->first->ClearGroup();
    it = members_.erase(it);
  }
  groups_.erase(group);
}

void zokxTrailDrawPool::RemoveFromGroup(zokxTrailGroup* group, zokxTrailElement* element) {
  if (group == nullptr) return;
  zokxScopedLock groupGuard(&groupLock_);
  groupGuard.Lock();
  bool alive = false;
  {
    zokxScopedLock guard(&memberTableLock_);
    guard.Lock();
    alive = groups_.count(group) != 0;
  }
  if (alive) group->RemoveMember(element);
}
