#pragma once
// The particle draw workers: "PARTICLE_DRAW_THREAD" threads that draw
// ranges of a node list's children beside the main thread. A job carries a
// snapshot of the poster's draw environment, a copy of its current view and
// the top of its matrix stack, so the worker draws as the poster would.
//
// Immediate mode: a posted job wakes its worker and is drawn in the same
// frame. Deferred mode: jobs posted during one frame's draw steps wait in
// the immediate queues; BeginDeferredFrame moves them to the deferred queues
// at the next frame's start, WakeAll starts the workers, and the game
// screen's end waits until every worker has drained its queue.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <vector>

#include "effects/zokxdrawenv.h"
#include "effects/zokxview.h"
#include "renderbridge/zorxthread.h"
#include "std/zokxthread.h"

class zokxParticleNode;
class zokxParticleNodeList;
class zokxParticleDrawPool;

struct zokxParticleDrawJob {
  zokxParticleNodeList* node = nullptr;
  zokxDrawEnvSnapshot snapshot;
  zokxView view{0};
  float matrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  int32_t start = 0;
  int32_t count = 0;
  uint32_t particles = 0;  // what the job draws, for balancing
  uint64_t serial = 0;     // the job's identity in its worker's queues
};

class zokxParticleDrawWorker : public zokxThread {
 public:
  static constexpr uint32_t kMatrixStackDepth = 128;

  zokxParticleDrawWorker(zokxParticleDrawPool* pool, uint32_t index);
  // Joins the thread before its queues go.
  ~zokxParticleDrawWorker() override;

  void Run(void* argument) override;
  // Queues the job. In deferred mode a job of the same node and range that
  // is queued already makes this one redundant; in immediate mode the
  // worker is woken.
  void Post(const zokxParticleDrawJob& job);
  uint32_t GetPending();
  // Removes the queued jobs over `list` (every job for null) from both
  // queues and raises the drop flag.
  void Purge(const zokxParticleNodeList* list);
  void RequestPurge() { purge_.store(1); }
  // Sets the quit flag and wakes the worker.
  void RequestQuit();
  void Wake() {
    wakes_.fetch_add(1);
    zorxSetEvent(&wake_);
  }
  bool IsQuitRequested() const { return quit_.load() != 0; }
  // How many times the pool has woken the worker for its jobs.
  uint32_t GetWakeCount() const { return wakes_.load(); }

  uint8_t GetBit() const { return bit_; }
  bool IsQueueEmpty();
  // The index-th queued job of the immediate (or deferred) queue; false
  // past the end.
  bool GetQueued(bool deferredQueue, uint32_t index, zokxParticleDrawJob* out);

 private:
  friend class zokxParticleDrawPool;

  // Drops queued jobs over `node` or lists beneath it and waits while this
  // worker runs one (unless the caller is this worker).
  void Forget(const zokxParticleNode* node);
  void FinishJob(bool fromDeferred, uint64_t serial, uint32_t particles);

  zokxParticleDrawPool* pool_;
  std::atomic<int32_t> quit_{0};
  std::atomic<uint32_t> wakes_{0};
  uint8_t bit_;
  zokxCriticalSection immediateLock_;
  std::deque<zokxParticleDrawJob> immediate_;
  zorxEvent wake_;
  uint32_t pending_ = 0;  // particles of the immediate queue
  zokxCriticalSection deferredLock_;
  std::deque<zokxParticleDrawJob> deferred_;
  std::atomic<int32_t> drop_{0};
  std::atomic<int32_t> purge_{0};
  uint64_t nextSerial_ = 0;
  // The node of the job being drawn, so that removals can wait for it.
  std::mutex runningLock_;
  std::condition_variable runningDone_;
  const zokxParticleNode* running_ = nullptr;
  std::atomic<uint64_t> threadId_{0};
};

class zokxParticleDrawPool {
 public:
  // The process-wide pool: no workers until StartDrawThreads, enabled.
  static zokxParticleDrawPool& Get();

  zokxParticleDrawPool();
  virtual ~zokxParticleDrawPool();
  zokxParticleDrawPool(const zokxParticleDrawPool&) = delete;
  zokxParticleDrawPool& operator=(const zokxParticleDrawPool&) = delete;

  // Starts `count` workers (the low 8 bits); lists with fewer particles than
  // `threshold` go to one job. With the flag, worker 0 runs above normal
  // priority. Returns 1.
  int32_t StartDrawThreads(uint32_t count, uint32_t threshold, int32_t firstHighPriority);
  // Stops, joins and deletes every worker.
  void Shutdown();

  // Index of the worker for an immediate job: the first idle one (from the
  // first or from the last), else the least loaded; -1 without workers.
  int32_t PickWorker(bool fromFirst);
  // Splits the list's children into jobs of about an equal share of
  // particles per worker.
  void SplitDraw(zokxParticleNodeList* list);
  void PostRange(zokxParticleNodeList* list, int32_t start, int32_t count, uint32_t particles);
  // Removes the queued jobs over `list` (every job for null).
  void DropJobsFor(const zokxParticleNodeList* list);
  // Drops the queued jobs over `node` and lists beneath it and waits for a
  // running one: what a node needs before it is deleted.
  void ForgetNode(const zokxParticleNode* node);
  // Every worker purges its queues before its next job.
  void RequestPurge();
  // Deferred mode, frame start: every worker's queued jobs become its
  // deferred work.
  void BeginDeferredFrame();
  // Wakes every worker not busy yet.
  void WakeAll();
  // Waits until every worker has found its queue empty, calling the wait
  // hooks around and during the wait.
  void WaitWorkers();

  // The game's frame-start step: in deferred mode, the jobs of the last
  // frame's draw start on the workers.
  void StartDeferredFrame();
  // The game screen's end: in deferred mode the workers finish first; then
  // drawing goes on the calling thread until the frame ends.
  void EndScreen();

  // 1 from the end of one frame until the game screen's end in the next.
  void SetEnabled(int32_t on) { enabled_.store(on); }
  int32_t IsEnabled() const { return enabled_.load(); }
  uint8_t GetBusyBits() const { return busy_.load(); }
  uint32_t GetWorkerCount() const { return workerCount_; }
  uint32_t GetThreshold() const { return threshold_; }
  zokxParticleDrawWorker* GetWorker(uint32_t index) const {
    return index < workers_.size() ? workers_[index] : nullptr;
  }

 protected:
  // Called around and during WaitWorkers; nothing by default.
  virtual void BeginWait() {}
  virtual void WaitStep() {}
  virtual void EndWait() {}

 private:
  friend class zokxParticleDrawWorker;

  // The worker's busy bit, under the pool lock.
  void ClearBusy(uint8_t bit);
  // Sets the bit and wakes the worker unless it is busy already.
  void WakeWorker(zokxParticleDrawWorker* worker);

  uint32_t workerCount_ = 0;
  std::vector<zokxParticleDrawWorker*> workers_;
  zokxCriticalSection lock_;
  std::atomic<uint8_t> busy_{0};
  std::atomic<int32_t> enabled_{1};
  uint32_t threshold_ = 128;
  int32_t firstHighPriority_ = 0;
  int32_t heapId_ = 0;  // where the workers were made
};
