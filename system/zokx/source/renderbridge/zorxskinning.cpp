#include "renderbridge/zorxskinning.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "renderbridge/zorxdrawstate.h"
#include "renderbridge/zorxskinningobject.h"
#include "renderer/rxrenderer.h"
#include "base/rxholder.h"

namespace {

std::atomic<zorxSkinning*> g_skinning{nullptr};

using Hold = zorxRecursiveLockScope;

}  // namespace

zorxSkinning::zorxSkinning() {
  head_.next = head_.prev = &head_;
  zorxCreateEvent(&wake_);
  zorxCreateEvent(&idleSignal_);
  zorxInitThread(&thread_);
  zorxInitRecursiveLock(&lock_);
}

zorxSkinning::~zorxSkinning() {
  Stop();
  zorxDestroyLock(&lock_);
  zorxCloseThread(&thread_);
  zorxDestroyEvent(&wake_);
  zorxDestroyEvent(&idleSignal_);
  // The list nodes live in the arena, which frees its blocks.
}

void zorxSkinning::Start() {
  if (thread_.started) return;
  run_.store(1);
  zorxCreateThread(&thread_, &zorxSkinning::ThreadMain, this, 0, 0, 0, "SkinnningThread", -1);
}

void zorxSkinning::Push(const zorxSkinningJob& job) {
  bool wake = false;
  {
    Hold hold(&lock_);
    void* memory = arena_.Alloc(sizeof(Node));
    if (!memory) return;
    Node* node = new (memory) Node{&head_, head_.prev, job};
    head_.prev->next = node;
    head_.prev = node;
    ++count_;
    // Only a thread that found the list empty waits (or is about to wait)
    // for the event; a busy one looks at the list again before it waits.
    wake = idle_.exchange(0) != 0;
  }
  if (wake) zorxSetEvent(&wake_);
}

void zorxSkinning::WaitFinished() {
  // The flag is cleared under the lock by every push and set by the thread
  // only when it finds the list empty under the lock: set means every job
  // queued so far has finished. A stale signal only costs another look.
  while (!idle_.load()) zorxWaitEvent(&idleSignal_);
}

void zorxSkinning::WaitIdle() {
  WaitFinished();
  Hold hold(&lock_);
  if (count_ == 0) arena_.Rewind();
}

uint32_t zorxSkinning::Stop() {
  if (!thread_.started) return 0;
  run_.store(0);
  zorxSetEvent(&wake_);
  const uint32_t result = zorxJoinThreadResult(&thread_);
  zorxInitThread(&thread_);
  return result;
}

uint64_t zorxSkinning::QueuedCount() {
  Hold hold(&lock_);
  return count_;
}

void zorxSkinning::RunJob(const zorxSkinningJob& job) {
  if (!job.builder) return;
  // Blocks while the render thread executes a frame (it holds the device
  // lock for the whole frame), so no job runs during one.
  rxDeviceLock device;
  if (job.morph || job.targetCount != 0)
    job.builder->RunMorphJob(job);
  else
    job.builder->Skin(job.bones, job.buffer, job.offset);
}

uint32_t zorxSkinning::ThreadMain(void* argument) {
  zorxSkinning& self = *static_cast<zorxSkinning*>(argument);
  // The thread's draw context joins the bridge's list (and gets a command
  // list) while the bridge runs.
  zorxThreadDrawContext* context = zorxGetThreadDrawContext();
  const bool registered = context && zorxGetDrawContext() && rxRenderer::Get();
  if (registered) zorxRegisterThreadContext(context);
  while (self.run_.load()) {
    zorxRecursiveLock(&self.lock_);
    Node* node = self.head_.next;
    if (node == &self.head_) {
      self.idle_.store(1);
      zorxRecursiveUnlock(&self.lock_);
      zorxSetEvent(&self.idleSignal_);
      zorxWaitEvent(&self.wake_);
      continue;
    }
    // The node's memory stays in the arena until the flip rewinds it.
    const zorxSkinningJob job = node->job;
    node->prev->next = node->next;
    node->next->prev = node->prev;
    --self.count_;
    zorxRecursiveUnlock(&self.lock_);
    RunJob(job);
  }
  if (registered) zorxUnregisterThreadContext(context);
  return 1;
}

zorxSkinning* zorxGetSkinning() { return g_skinning.load(); }

void zorxCreateSkinning() {
  if (g_skinning.load()) return;
  auto* s = new zorxSkinning;
  g_skinning.store(s);
  s->Start();
}

void zorxDestroySkinning() {
  zorxSkinning* s = g_skinning.exchange(nullptr);
  delete s;  // stops the thread first
}

void zorxQueueSkinJob(zorxSkinningObject* builder, const float* bones, const rxBuffer* buffer, uint32_t offset) {
  zorxSkinningJob job;
  job.builder = builder;
  job.bones = bones;
  job.buffer = buffer;
  job.offset = offset;
  if (zorxSkinning* s = g_skinning.load())
    s->Push(job);
  else
    zorxSkinning::RunJob(job);
}

void zorxQueueMorphJob(zorxSkinningObject* builder, const float* bones, void* destination,
                       const zorxMorphParams& params) {
  zorxSkinningJob job;
  job.builder = builder;
  job.bones = bones;
  job.destination = destination;
  job.morph = 1;
  // Eight weights: the base's and seven targets'. Only what the caller
  // gave is read.
  job.targetCount = std::min<uint32_t>(params.count, zorxSkinningObject::kMaxMorphTargets);
  if (params.weights) std::memcpy(job.weights, params.weights, sizeof(float) * (job.targetCount + 1));
  if (params.targets && job.targetCount) std::memcpy(job.targets, params.targets, sizeof(int32_t) * job.targetCount);
  if (zorxSkinning* s = g_skinning.load())
    s->Push(job);
  else
    zorxSkinning::RunJob(job);
}
