// The render engine's frame machine.
//
// Two frame slots of command lists: the main thread and the drawing threads
// record into the record slot while "RenderThread" executes the other. Once
// per frame the main thread calls TrySwap (refused while the render thread is
// busy; presents the previous frame and applies the window's requests), then
// Kick, which wakes the render thread on the slot just recorded:
//
//   main:    record N | TrySwap: present N-1, requests, swap | Kick(N) | record N+1 ...
//   render:           ... execute N-1 ... | idle |  merge + execute N  | recycle N
//
// Objects released while frame N records are deleted by
// "GPUResourceDestroyThread" only after frame N has executed.
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <vector>

#include "base/rxresult.h"
#include "base/rxthread.h"
#include "command/rxdrawcommand.h"
#include "renderer/rxwindowrequestsink.h"
#include "base/rxgpuobject.h"

class rxDevice;

// Requests that may only touch the device between frames. The window code
// sets them on the main thread; object requests may come from any thread.
class rxCommandQueue final : public rxWindowRequestSink {
 public:
  // The first queue becomes the process's queue and the window's request sink.
  rxCommandQueue();
  ~rxCommandQueue();
  static rxCommandQueue* Get();

  void RequestDisplayMode(bool fullscreen, bool borderless) override;
  void RequestResizeTarget(uint32_t width, uint32_t height) override;
  void RequestResizeBuffers(uint32_t width, uint32_t height) override;
  void Push(rxGpuObject* object, uint8_t argument);

  std::atomic<bool> displayModePending{false};
  std::atomic<bool> fullscreen{false}, borderless{false};
  std::atomic<bool> resizeTargetPending{false}, resizeBuffersPending{false};
  std::atomic<uint32_t> width{0}, height{0};

 private:
  friend class rxRenderer;
  struct ObjectRequest {
    rxGpuObject* object;
    uint8_t argument;
  };
  rxCriticalSection lock_;
  std::vector<ObjectRequest> objects_;
};

class rxRenderer {
 public:
  // The first block of each thread's command list; a list that outgrows it
  // chains further blocks. Every thread has a list in each of the two frame
  // slots, so the block's size counts some thirty times in the game's
  // address space.
  static constexpr size_t kChunkSize = 2 * 1024 * 1024;

  explicit rxRenderer(rxDevice* device, size_t chunkSize = kChunkSize);
  ~rxRenderer();
  static rxRenderer* Get();

  rxResult Start();
  void Stop();

  rxCommandList* AcquireList();
  void ReleaseDeferred(rxGpuObject* object);
  bool TrySwap();
  // Blocks until the render thread has finished the frame it executes (at
  // once when it is idle); the main thread calls it between refused swaps.
  void WaitIdle();
  void Kick(bool start);
  void NotifyFlip();
  bool IsExecuting() const { return state_.load() == 2; }
  // Device access from threads other than the render thread; a no-op on the
  // render thread, which holds the lock while it executes a frame.
  void LockDevice();
  void UnlockDevice();
  void RecycleLists(int slot);

  // GPU time of the previously executed frame in microseconds.
  uint64_t GpuTimePrevious() const { return gpuTimePrev_.load(); }
  uint64_t FramesExecuted() const { return framesExecuted_.load(); }
  bool Busy() const { return busy_.load(); }
  rxDevice* Device() const { return device_; }
  static bool IsRenderThread();

 private:
  struct Slot {
    explicit Slot(size_t chunk) : pool(chunk) {}
    rxCommandListPool pool;
    std::vector<rxGpuObject*> deferred;
  };
  static uint32_t RenderThreadMain(void* self);
  static uint32_t GpuDestroyThreadMain(void* self);
  void SetBusy(bool b);

  rxDevice* device_;
  Slot* slots_[2];
  uint8_t executeSlot_ = 1, recordSlot_ = 0;
  rxThread* renderThread_ = nullptr;
  rxCriticalSection listLock_, deferredLock_, deviceLock_;
  rxEvent frameStart_;  // auto-reset, created signalled
  // Busy flag: written under its lock, read without. The idle event is
  // signalled whenever it is cleared, for Stop to wait on.
  rxCriticalSection busyLock_;
  std::atomic<bool> busy_{false};
  rxEvent idle_;
  rxCommandMerger merger_;
  std::atomic<uint64_t> gpuTimePrev_{0}, gpuTimeLast_{0}, framesExecuted_{0};
  std::atomic<bool> run_{false};
  rxEvent destroyEvent_;  // auto-reset, created unsignalled
  rxCriticalSection destroyLock_;
  std::deque<rxGpuObject*> destroyQueue_;
  std::atomic<bool> destroyRun_{false};
  rxThread* destroyThread_ = nullptr;
  std::atomic<int> state_{0};  // 0 idle, 2 executing, 3 done
  rxCommandQueue* queue_ = nullptr;
  bool ownsQueue_ = false;
};
