// Job channels: a queue of job objects served in order by worker threads.
#pragma once

#include <atomic>
#include <cstdint>

#include "std/zokxdeque.h"
#include "std/zokxthread.h"
#include "std/zokxvector.h"

class zokxStlAllocator;
class zokxChannel;
namespace os {
class Event;
}

// Base of every job. Posters allocate jobs in heap 0 (the C runtime), since
// workers delete them with heap 0 current.
class zokxChannelJob {
 public:
  explicit zokxChannelJob(int32_t jobClass) : class_(jobClass) {}
  virtual ~zokxChannelJob() = default;
  zokxChannelJob(const zokxChannelJob&) = delete;
  zokxChannelJob& operator=(const zokxChannelJob&) = delete;

  // The job's work; the base does nothing.
  virtual void Execute() {}

  int32_t GetClass() const { return class_; }
  int32_t GetSequence() const { return sequence_; }
  void SetSequence(int32_t sequence) { sequence_ = sequence; }

 private:
  int32_t class_;
  int32_t sequence_ = 0;
};

// A class-1 job that deletes one allocator-aware object with the object's
// heap pushed. The counter is free for the job's user. Deleting the job
// without executing it leaves the object alone.
class zokxChannelDeleteJob : public zokxChannelJob {
 public:
  static constexpr int32_t kClass = 1;

  zokxChannelDeleteJob() : zokxChannelJob(kClass) {}
  void Execute() override;

  void SetObject(zokxStlAllocator* object) { object_ = object; }
  zokxStlAllocator* GetObject() const { return object_; }
  int32_t GetCounter() const { return counter_; }
  void SetCounter(int32_t counter) { counter_ = counter; }

 private:
  zokxStlAllocator* object_ = nullptr;
  int32_t counter_ = 0;
};

// A worker thread of one channel: takes jobs one at a time, executes and
// deletes them; sleeps on the channel's event while the queue is empty,
// until a job is posted or the channel stops.
class zokxChannelWorker : public zokxThread {
 public:
  // The last-class value of a worker that has been idle.
  static constexpr int32_t kIdleClass = 2;

  explicit zokxChannelWorker(zokxChannel* channel) : channel_(channel) {}
  ~zokxChannelWorker() override { Close(); }

  void Run(void* argument) override;

  bool IsBusy() const { return busy_.load() == 1; }
  int32_t GetLastClass() const { return lastClass_; }

  // Frame rate that spaces a run of deletion jobs (2000 / rate ms before the
  // first of a run). The system object installs its own; null (the default)
  // means 60 frames per second.
  using FrameRateSource = int (*)();
  static void SetFrameRateSource(FrameRateSource source);
  static FrameRateSource GetFrameRateSource();
  static int FrameRate();

 private:
  friend class zokxChannel;

  zokxChannel* channel_;
  std::atomic<int32_t> busy_{0};
  int32_t lastClass_ = kIdleClass;
};

class zokxChannel {
 public:
  zokxChannel();
  // Stops the workers (each finishes the job in hand; queued jobs are not
  // started), joins them, then deletes the jobs still queued without
  // executing them. Call Drain first to have them executed.
  virtual ~zokxChannel();
  zokxChannel(const zokxChannel&) = delete;
  zokxChannel& operator=(const zokxChannel&) = delete;

  // Creates and starts `count` workers with the priority index and name. The
  // flag has no effect.
  void StartWorkers(int count, int priority, const char* name, int flag);

  // Queues a job at the back / front and returns its sequence number (the
  // counter + 1, shared by both). A null job takes a number too.
  int32_t Post(zokxChannelJob* job);
  int32_t PostFront(zokxChannelJob* job);
  // Removes and returns the front job, or null.
  zokxChannelJob* TakeNext();
  // Deletes and removes the first queued job with that sequence number.
  // True when it was still queued; false when it was never posted or a
  // worker has taken it already.
  bool Cancel(int32_t sequence);
  // True while any worker executes a job (no lock).
  bool IsBusy() const;
  // True once the channel has begun stopping.
  bool IsStopping() const { return stop_.load() == 1; }
  // Number of queued jobs.
  int QueuedCount();

  // Returns once every queued job, including jobs posted meanwhile, has been
  // executed and deleted. Without workers the calling thread runs them.
  void Drain();

 private:
  friend class zokxChannelWorker;

  zokxChannelJob* TakeNextFor(zokxChannelWorker* worker);
  void JobDone();
  static void ExecuteAndDelete(zokxChannelJob* job);
  bool IdleLocked() const;

  int32_t counter_ = 0;
  zokxDeque<zokxChannelJob*> queue_;
  zokxCriticalSection lock_;
  zokxVector<zokxChannelWorker*> workers_;
  std::atomic<int32_t> stop_{0};
  os::Event* idle_;    // set whenever a worker finishes a job or finds none
  os::Event* posted_;  // set by every post and at the stop; wakes one idle worker
};
