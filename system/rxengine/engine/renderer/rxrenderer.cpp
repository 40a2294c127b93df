#include "renderer/rxrenderer.h"

#include "base/rxholder.h"
#include "command/rxenginecommands.h"
#include "device/rxdevice.h"

namespace {

rxRenderer* g_renderer = nullptr;
rxCommandQueue* g_queue = nullptr;
thread_local bool t_isRenderThread = false;

// Scoped hold of an engine critical section.
class Hold {
 public:
  explicit Hold(rxCriticalSection& cs) : cs_(cs) { rxEnterCriticalSection(&cs_); }
  ~Hold() { rxLeaveCriticalSection(&cs_); }
  Hold(const Hold&) = delete;
  Hold& operator=(const Hold&) = delete;

 private:
  rxCriticalSection& cs_;
};

}  // namespace

// ---- rxCommandQueue -------------------------------------------------------

rxCommandQueue::rxCommandQueue() {
  rxCreateCriticalSection(&lock_);
  if (!g_queue) {
    g_queue = this;
    rxSetWindowRequestSink(this);
  }
}
rxCommandQueue::~rxCommandQueue() {
  if (g_queue == this) {
    rxSetWindowRequestSink(nullptr);
    g_queue = nullptr;
  }
  rxDestroyCriticalSection(&lock_);
}
rxCommandQueue* rxCommandQueue::Get() { return g_queue; }

void rxCommandQueue::RequestDisplayMode(bool fs, bool bl) {
  fullscreen = fs;
  borderless = bl;
  displayModePending = true;
}
void rxCommandQueue::RequestResizeTarget(uint32_t w, uint32_t h) {
  width = w;
  height = h;
  resizeTargetPending = true;
}
void rxCommandQueue::RequestResizeBuffers(uint32_t w, uint32_t h) {
  width = w;
  height = h;
  resizeBuffersPending = true;
}
void rxCommandQueue::Push(rxGpuObject* object, uint8_t argument) {
  Hold h(lock_);
  objects_.push_back(ObjectRequest{object, argument});
}

// ---- rxRenderer -----------------------------------------------------------

rxRenderer::rxRenderer(rxDevice* device, size_t chunkSize) : device_(device) {
  slots_[0] = new Slot(chunkSize);
  slots_[1] = new Slot(chunkSize);
  rxCreateCriticalSection(&listLock_);
  rxCreateCriticalSection(&deferredLock_);
  rxCreateCriticalSection(&deviceLock_);
  rxCreateCriticalSection(&busyLock_);
  rxCreateCriticalSection(&destroyLock_);
  rxCreateEventWithState(&frameStart_, true);
  rxCreateEventWithState(&idle_, false);
  rxCreateEventWithState(&destroyEvent_, false);
  if (rxCommandQueue::Get()) {
    queue_ = rxCommandQueue::Get();
  } else {
    queue_ = new rxCommandQueue();
    ownsQueue_ = true;
  }
  if (!g_renderer) g_renderer = this;
}

rxRenderer::~rxRenderer() {
  Stop();
  if (ownsQueue_) delete queue_;
  delete slots_[0];
  delete slots_[1];
  rxDestroyThreadObject(&renderThread_);
  rxDestroyThreadObject(&destroyThread_);
  rxDestroyEvent(&frameStart_);
  rxDestroyEvent(&idle_);
  rxDestroyEvent(&destroyEvent_);
  rxDestroyCriticalSection(&listLock_);
  rxDestroyCriticalSection(&deferredLock_);
  rxDestroyCriticalSection(&deviceLock_);
  rxDestroyCriticalSection(&busyLock_);
  rxDestroyCriticalSection(&destroyLock_);
  if (g_renderer == this) g_renderer = nullptr;
}

rxRenderer* rxRenderer::Get() { return g_renderer; }

rxDevice* rxExecutingDevice() {
  rxRenderer* r = rxRenderer::Get();
  return r ? r->Device() : rxDeviceD3D11::Current();
}

void rxReleaseGpuObject(rxGpuObject* object) {
  if (!object) return;
  if (rxRenderer* r = rxRenderer::Get())
    r->ReleaseDeferred(object);
  else
    delete object;
}

void rxQueueGpuObjectRequest(rxGpuObject* object, uint8_t argument) {
  if (rxCommandQueue* q = rxCommandQueue::Get()) q->Push(object, argument);
}

rxDeviceLock::rxDeviceLock() {
  if (rxRenderer* r = rxRenderer::Get()) r->LockDevice();
}

rxDeviceLock::~rxDeviceLock() {
  if (rxRenderer* r = rxRenderer::Get()) r->UnlockDevice();
}
bool rxRenderer::IsRenderThread() { return t_isRenderThread; }

rxResult rxRenderer::Start() {
  if (run_) return kRxOk;
  run_ = true;
  // The frame-start event starts signalled, so the render thread executes
  // one empty frame at once; it counts as a kicked frame, so that no swap
  // changes the slots under it.
  SetBusy(true);
  rxCreateThreadObject(&renderThread_);
  rxCreateThread(&renderThread_, &rxRenderer::RenderThreadMain, "RenderThread", this, 0x10000, 0, 0);
  destroyRun_ = true;
  rxCreateThreadObject(&destroyThread_);
  rxCreateThread(&destroyThread_, &rxRenderer::GpuDestroyThreadMain, "GPUResourceDestroyThread", this, 0x10000, 0, 0);
  return kRxOk;
}

rxCommandList* rxRenderer::AcquireList() {
  Hold h(listLock_);
  return slots_[recordSlot_]->pool.AcquireList();
}

void rxRenderer::ReleaseDeferred(rxGpuObject* object) {
  if (!object) return;
  Hold h(deferredLock_);
  slots_[recordSlot_]->deferred.push_back(object);
}

void rxRenderer::SetBusy(bool b) {
  {
    Hold h(busyLock_);
    busy_ = b;
  }
  if (!b) rxSetEvent(&idle_);
}

bool rxRenderer::TrySwap() {
  if (busy_.load()) return false;
  {
    Hold h(deviceLock_);
    device_->Present();
  }
  // The render thread is idle: the requests run without the device lock,
  // display mode first, then the target, then the buffers.
  merger_.Clear();
  rxCommandQueue& q = *queue_;
  if (q.displayModePending.exchange(false)) device_->SetDisplayMode(q.fullscreen, q.borderless);
  if (q.resizeTargetPending.exchange(false)) device_->ResizeTarget(q.width, q.height);
  if (q.resizeBuffersPending.exchange(false)) device_->ResizeBuffers(q.width, q.height);
  std::vector<rxCommandQueue::ObjectRequest> requests;
  {
    Hold h(q.lock_);
    requests.swap(q.objects_);
  }
  for (auto& r : requests)
    if (r.object) r.object->OnRequest(r.argument);
  {
    // Lists are acquired and objects released into the record slot under
    // these locks; the slots change under them too.
    Hold l(listLock_);
    Hold d(deferredLock_);
    std::swap(executeSlot_, recordSlot_);
  }
  return true;
}

void rxRenderer::WaitIdle() {
  // The idle event is signalled after every clear of the busy flag and
  // stays signalled until taken, so a clear between the test and the wait
  // is not missed.
  while (busy_.load()) rxWaitEvent(&idle_);
}

void rxRenderer::Kick(bool start) {
  device_->ApplyDefaultRenderState();
  device_->currentRenderTarget = nullptr;
  if (!start) return;
  SetBusy(true);
  rxSetEvent(&frameStart_);
}

void rxRenderer::NotifyFlip() { device_->NotifyFlip(); }

void rxRenderer::LockDevice() {
  if (!t_isRenderThread) rxEnterCriticalSection(&deviceLock_);
}
void rxRenderer::UnlockDevice() {
  if (!t_isRenderThread) rxLeaveCriticalSection(&deviceLock_);
}

void rxRenderer::RecycleLists(int slot) {
  slots_[slot]->pool.Reset();
  Hold d(deferredLock_);
  std::vector<rxGpuObject*>& objects = slots_[slot]->deferred;
  if (objects.empty()) return;
  {
    Hold q(destroyLock_);
    for (rxGpuObject* o : objects) destroyQueue_.push_back(o);
  }
  rxSetEvent(&destroyEvent_);
  objects.clear();
}

uint32_t rxRenderer::RenderThreadMain(void* arg) {
  rxRenderer& r = *static_cast<rxRenderer*>(arg);
  t_isRenderThread = true;
  // The frame-start event starts signalled: the first pass executes the
  // empty start-up frame, which Start marked busy; busy is cleared only
  // once a frame has been executed, so no swap can move the slots under it.
  bool first = true;
  for (;;) {
    r.state_ = 0;
    if (!first) r.SetBusy(false);
    first = false;
    rxWaitEvent(&r.frameStart_);
    if (!r.run_) return 0;
    r.state_ = 2;
    r.gpuTimePrev_ = r.gpuTimeLast_.load();
    {
      // The device lock is held for the whole frame, so that no other
      // thread drives the device while commands execute.
      Hold h(r.deviceLock_);
      r.device_->BeginExecution();
      r.device_->BeginGpuTiming();
      rxCommandListPool& pool = r.slots_[r.executeSlot_]->pool;
      for (size_t i = 0; i < pool.ListCount(); ++i) r.merger_.Merge(*pool.List(i));
      r.merger_.ExecuteAll();
      uint64_t t = 0;
      r.device_->EndGpuTiming(&t);
      r.merger_.FinishTiming(r.device_);
      r.device_->EndExecution();
      r.gpuTimeLast_ = t;
    }
    r.state_ = 3;
    ++r.framesExecuted_;
    r.RecycleLists(r.executeSlot_);
  }
}

uint32_t rxRenderer::GpuDestroyThreadMain(void* arg) {
  rxRenderer& r = *static_cast<rxRenderer*>(arg);
  for (;;) {
    size_t n;
    {
      Hold h(r.destroyLock_);
      n = r.destroyQueue_.size();
    }
    if (n == 0) {
      if (!r.destroyRun_) return 0;
      rxWaitEvent(&r.destroyEvent_);
    }
    for (;;) {
      rxGpuObject* o = nullptr;
      {
        Hold h(r.destroyLock_);
        if (r.destroyQueue_.empty()) break;
        o = r.destroyQueue_.front();
        r.destroyQueue_.pop_front();
      }
      delete o;
    }
  }
}

void rxRenderer::Stop() {
  if (!run_) return;
  // Wait for the frame in flight; start no other.
  WaitIdle();
  device_->NotifyStop();
  RecycleLists(executeSlot_);
  RecycleLists(recordSlot_);
  run_ = false;
  SetBusy(true);
  rxSetEvent(&frameStart_);
  rxJoinThread(renderThread_);
  destroyRun_ = false;
  rxSetEvent(&destroyEvent_);
  rxJoinThread(destroyThread_);
}
