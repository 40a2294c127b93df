#pragma once
// The layer workers: a pool of "LAYER_SUB_THREAD" threads that help the
// thread drawing a layer to draw its nodes. The drawing thread publishes the
// layer's node list as a shared queue and wakes a worker for every node
// beyond the first (at most every worker); each of them, and the drawing
// thread itself, takes one node at a time under the pool's lock until the
// queue is empty. The drawing thread returns once every node has been drawn.

#include <atomic>
#include <cstdint>

#include "renderbridge/zorxthread.h"
#include "std/zokxthread.h"

class zokxDrawEnv;
class zokxDrawNode;
class zokxLayer;
class zokxLayerWorkerPool;

class zokxLayerWorker : public zokxThread {
 public:
  static constexpr uint32_t kMatrixStackDepth = 128;

  zokxLayerWorker(zokxLayerWorkerPool* pool, uint8_t index);
  ~zokxLayerWorker() override;

  void Run(void* argument) override;
  void Wake() {
    wakes_.fetch_add(1);
    zorxSetEvent(&wake_);
  }
  // Sets the quit flag and wakes the worker.
  void RequestQuit();
  uint8_t GetIndex() const { return index_; }
  // How many times a pass has woken the worker.
  uint32_t GetWakeCount() const { return wakes_.load(); }

 private:
  zokxLayerWorkerPool* pool_;
  std::atomic<int32_t> quit_{0};
  std::atomic<uint32_t> wakes_{0};
  zorxEvent wake_;
  uint8_t index_;
  float matrixStack_[kMatrixStackDepth * 16];
};

class zokxLayerWorkerPool {
 public:
  static constexpr uint32_t kMaxWorkers = 32;  // one bit each in the busy mask

  // Creates the pool and starts `count` workers (at most 32); returns once
  // every worker runs. Nothing when the pool exists.
  static void Start(uint32_t count);
  // Stops and joins every worker, then deletes the pool.
  static void Stop();
  static zokxLayerWorkerPool* Get();

  // Draws the list starting at `head` with the workers' help; returns when
  // every node has been drawn.
  void DrawShared(zokxLayer* layer, zokxDrawNode* head);

  uint32_t GetStartedCount();
  zokxLayerWorker* GetWorker(uint32_t index) const { return index < workerCount_ ? workers_[index] : nullptr; }

 private:
  friend class zokxLayerWorker;

  zokxLayerWorkerPool();
  ~zokxLayerWorkerPool();

  // The next node of the shared queue (null when empty); caller holds the lock.
  zokxDrawNode* TakeLocked();
  // A worker's share of the current pass.
  void Work(zokxLayerWorker* worker);
  void CountStarted();

  zokxLayerWorker* workers_[kMaxWorkers] = {};
  uint32_t workerCount_ = 0;
  uint8_t started_ = 0;
  uint32_t busyMask_ = 0;
  zokxCriticalSection lock_;
  zorxEvent done_;
  zorxEvent startedEvent_;
  // The pass being shared.
  zokxLayer* layer_ = nullptr;
  zokxDrawEnv* env_ = nullptr;
  zokxDrawNode* queue_ = nullptr;
  int32_t workTaken_ = 0;
};
