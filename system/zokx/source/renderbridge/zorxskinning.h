// The skinning worker: skinned and morphed meshes are deformed on the thread
// "SkinnningThread" so that drawing threads only queue work while they
// record. Model polygons queue one job per skinned draw; the thread runs it
// through the mesh's skinned vertex builder, which writes the deformed
// vertices into this frame's ring memory. The flip waits until the thread is
// idle before the frame goes to the render thread, then reuses the job arena.
//
// The thread makes no device call of its own: every write, dispatch and
// read-back goes through the render engine's buffers and compute contexts,
// under the device lock, which the render thread holds while it executes a
// frame, so no job runs while a frame executes. Waiting for the render
// thread, for the queue and for idleness blocks on locks and events.
#pragma once

#include <atomic>
#include <cstdint>

#include "command/rxdrawcommand.h"
#include "renderbridge/zorxthread.h"

class rxBuffer;
class zorxSkinningObject;

// One queued deformation, copied by value into the queue.
struct zorxSkinningJob {
  zorxSkinningObject* builder = nullptr;
  const float* bones = nullptr;      // bone matrices of the draw (4x4 floats each)
  void* destination = nullptr;       // morph: CPU ring memory receiving the result
  const rxBuffer* buffer = nullptr;  // skin: the GPU ring buffer receiving the result
  uint32_t offset = 0;               // skin: byte offset inside that buffer
  uint32_t targetCount = 0;          // morph targets (at most 7)
  float weights[8] = {};             // the base's weight, then one per target
  int32_t targets[8] = {};           // morph target ids (model keys)
  uint32_t morph = 0;                // 1 for a morph job, whose target count may be 0
};

// What a morph draw hands over: target ids, weights (the base's first), and
// the number of targets.
struct zorxMorphParams {
  const int32_t* targets = nullptr;
  const float* weights = nullptr;
  uint32_t count = 0;
};

class zorxSkinning {
 public:
  static constexpr size_t kArenaBlockSize = 3584;

  zorxSkinning();
  ~zorxSkinning();
  zorxSkinning(const zorxSkinning&) = delete;
  zorxSkinning& operator=(const zorxSkinning&) = delete;

  // Starts "SkinnningThread" (nothing when it runs already).
  void Start();
  // Queues a job and wakes the thread (any thread).
  void Push(const zorxSkinningJob& job);
  // Returns once every job queued so far has finished, then rewinds the job
  // arena. Called by the flip, while nothing else queues.
  void WaitIdle();
  // The same wait without the rewind, for callers that may run beside
  // drawing threads (a model's release waits for jobs that use it).
  void WaitFinished();
  // Clears the run flag, wakes the thread and joins it; its result (1), or 0
  // when the thread was not running.
  uint32_t Stop();

  // Runs one job on the calling thread: the builder's morph for a morph job,
  // its skin otherwise; a job without builder does nothing.
  static void RunJob(const zorxSkinningJob& job);

  bool Running() const { return thread_.started != 0 && run_.load() != 0; }
  bool Idle() const { return idle_.load() != 0; }
  uint64_t QueuedCount();
  size_t ArenaBlockCount() const { return arena_.BlockCount(); }

 private:
  struct Node {
    Node* next;
    Node* prev;
    zorxSkinningJob job;
  };
  static uint32_t ThreadMain(void* self);

  rxCommandAllocator arena_{kArenaBlockSize, 16};
  Node head_;  // sentinel of the job list
  uint64_t count_ = 0;
  std::atomic<uint32_t> idle_{1};
  zorxEvent wake_;
  zorxEvent idleSignal_;  // set whenever the thread finds the queue empty
  zorxThread thread_;
  struct zorxRecursiveLock lock_;
  std::atomic<uint32_t> run_{1};
};

// The bridge's skinning worker: made and started by zorxInitialize, stopped
// and destroyed by zorxTerminate. Null outside that time.
zorxSkinning* zorxGetSkinning();
void zorxCreateSkinning();
void zorxDestroySkinning();

// Queue a skin job (target count 0) or a morph job (the params' arrays are
// copied: the base's weight and up to seven targets). Without a skinning
// worker the job runs at once on the calling thread.
void zorxQueueSkinJob(zorxSkinningObject* builder, const float* bones, const rxBuffer* buffer, uint32_t offset);
void zorxQueueMorphJob(zorxSkinningObject* builder, const float* bones, void* destination,
                       const zorxMorphParams& params);
