#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "memory/zokxmemory.h"
#include "os/os.h"
#include "std/zokxchannel.h"
#include "std/zokxstlallocator.h"

namespace {

// Shared record of what jobs did, in order.
struct Journal {
  std::mutex mutex;
  std::vector<int> executed;
  std::vector<int> deleted;
  std::vector<int> heapAtDelete;

  void Executed(int id) {
    std::lock_guard<std::mutex> lock(mutex);
    executed.push_back(id);
  }
  void Deleted(int id) {
    std::lock_guard<std::mutex> lock(mutex);
    deleted.push_back(id);
    heapAtDelete.push_back(CurrentHeapId());
  }
};

class RecordingJob : public zokxChannelJob {
 public:
  RecordingJob(Journal* journal, int id, int32_t jobClass = 0) : zokxChannelJob(jobClass), journal_(journal), id_(id) {}
  ~RecordingJob() override { journal_->Deleted(id_); }
  void Execute() override { journal_->Executed(id_); }

 private:
  Journal* journal_;
  int id_;
};

RecordingJob* NewJob(Journal* journal, int id, int32_t jobClass = 0) {
  return ZOKX_NEW RecordingJob(journal, id, jobClass);
}

std::vector<int> TakeAll(zokxChannel& channel) {
  std::vector<int> order;
  while (zokxChannelJob* job = channel.TakeNext()) {
    order.push_back(job->GetSequence());
    zokxDestroy(job);
  }
  return order;
}

TEST(ZokxChannel, PostAndPostFrontShareOneSequenceCounter) {
  Journal journal;
  zokxChannel* channel = ZOKX_NEW zokxChannel;
  EXPECT_EQ(channel->Post(NewJob(&journal, 1)), 1);
  EXPECT_EQ(channel->Post(NewJob(&journal, 2)), 2);
  EXPECT_EQ(channel->PostFront(NewJob(&journal, 3)), 3);
  EXPECT_EQ(channel->Post(nullptr), 4) << "a null job takes a number too";
  EXPECT_EQ(channel->Post(NewJob(&journal, 5)), 5);
  // The null entry reads as an empty queue, so taking stops there.
  EXPECT_EQ(TakeAll(*channel), (std::vector<int>{3, 1, 2}));
  EXPECT_EQ(TakeAll(*channel), (std::vector<int>{5}));
  zokxDestroy(channel);
}

TEST(ZokxChannel, CancelRemovesExactlyTheQueuedJob) {
  Journal journal;
  zokxChannel* channel = ZOKX_NEW zokxChannel;
  for (int id = 1; id <= 4; ++id) channel->Post(NewJob(&journal, id));
  EXPECT_TRUE(channel->Cancel(2));
  EXPECT_EQ(journal.deleted, (std::vector<int>{2}));
  EXPECT_FALSE(channel->Cancel(2)) << "already gone";
  EXPECT_FALSE(channel->Cancel(99)) << "never posted";
  zokxChannelJob* taken = channel->TakeNext();
  EXPECT_FALSE(channel->Cancel(taken->GetSequence())) << "a taken job is not affected";
  zokxDestroy(taken);
  EXPECT_EQ(TakeAll(*channel), (std::vector<int>{3, 4}));
  EXPECT_TRUE(journal.executed.empty());
  zokxDestroy(channel);
}

TEST(ZokxChannel, WorkerRunsJobsInOrderAndDeletesThemWithHeapZero) {
  Journal journal;
  // Misbehaving job: leaves a heap id pushed on the worker thread.
  class PushingJob : public RecordingJob {
   public:
    using RecordingJob::RecordingJob;
    void Execute() override {
      PushHeapId(7);
      RecordingJob::Execute();
    }
  };
  zokxChannel* channel = ZOKX_NEW zokxChannel;
  channel->Post(NewJob(&journal, 1));
  channel->Post(ZOKX_NEW PushingJob(&journal, 2));
  channel->Post(NewJob(&journal, 3));
  channel->StartWorkers(1, 5, "Tgbin load request", 0);
  channel->Drain();
  EXPECT_EQ(journal.executed, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(journal.deleted, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(journal.heapAtDelete, (std::vector<int>{0, 0, 0}));
  EXPECT_FALSE(channel->IsBusy());
  zokxDestroy(channel);
}

// A job that holds its worker until the test lets it go.
class GateJob : public zokxChannelJob {
 public:
  GateJob(zokxChannel* channel, std::atomic<bool>* finished)
      : zokxChannelJob(0), channel_(channel), finished_(finished) {}
  void Execute() override {
    started.Set();
    // Hold the worker until the channel's destruction has begun.
    while (!channel_->IsStopping()) std::this_thread::yield();
    finished_->store(true);
  }
  os::Event started;

 private:
  zokxChannel* channel_;
  std::atomic<bool>* finished_;
};

TEST(ZokxChannel, DestructionWaitsForTheRunningJobAndDeletesQueuedOnes) {
  Journal journal;
  std::atomic<bool> finished{false};
  zokxChannel* channel = ZOKX_NEW zokxChannel;
  GateJob* gate = ZOKX_NEW GateJob(channel, &finished);
  os::Event* started = &gate->started;
  channel->Post(gate);
  channel->Post(NewJob(&journal, 1));
  channel->Post(NewJob(&journal, 2));
  channel->StartWorkers(1, 5, "worker", 0);
  started->Wait();
  EXPECT_TRUE(channel->IsBusy());
  zokxDestroy(channel);
  EXPECT_TRUE(finished.load()) << "the destructor returned before the running job ended";
  EXPECT_TRUE(journal.executed.empty()) << "queued jobs must not start once stopping";
  EXPECT_EQ(journal.deleted, (std::vector<int>{1, 2})) << "queued jobs must not leak";
}

TEST(ZokxChannel, DrainExecutesQueuedJobsBeforeTheChannelStops) {
  for (bool withWorker : {true, false}) {
    SCOPED_TRACE(withWorker ? "with a worker" : "without workers");
    Journal journal;
    zokxChannel* channel = ZOKX_NEW zokxChannel;
    for (int id = 1; id <= 5; ++id) channel->Post(NewJob(&journal, id));
    if (withWorker) channel->StartWorkers(1, 5, "worker", 0);
    channel->Drain();
    EXPECT_EQ(journal.executed, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(channel->QueuedCount(), 0);
    zokxDestroy(channel);
    EXPECT_EQ(journal.deleted, (std::vector<int>{1, 2, 3, 4, 5}));
  }
}

// Idle workers sleep on the channel's event, so every post must wake one:
// a job posted while another holds its worker runs on a second worker, jobs
// posted in a burst wake as many workers as they need, and a channel whose
// workers all sleep stops when it is destroyed.
class WaitForJob : public zokxChannelJob {
 public:
  WaitForJob(os::Event* other, bool* seen) : zokxChannelJob(0), other_(other), seen_(seen) {}
  // Bounded, so that a job nobody runs fails the test instead of hanging it.
  void Execute() override { *seen_ = other_->WaitFor(10000); }

 private:
  os::Event* other_;
  bool* seen_;
};

class SetJob : public zokxChannelJob {
 public:
  explicit SetJob(os::Event* event) : zokxChannelJob(0), event_(event) {}
  void Execute() override { event_->Set(); }

 private:
  os::Event* event_;
};

TEST(ZokxChannel, EveryPostFindsASleepingWorker) {
  zokxChannel* channel = ZOKX_NEW zokxChannel;
  channel->StartWorkers(3, 5, "Tgbin load request", 0);
  channel->Drain();  // nothing queued: all three go to sleep
  os::Event ranA, ranB;
  bool aSawB = false, bSawA = false;
  // A burst of four jobs, two of which each hold a worker until the other
  // has run.
  channel->Post(ZOKX_NEW WaitForJob(&ranB, &aSawB));
  channel->Post(ZOKX_NEW SetJob(&ranA));
  channel->Post(ZOKX_NEW WaitForJob(&ranA, &bSawA));
  channel->Post(ZOKX_NEW SetJob(&ranB));
  channel->Drain();
  EXPECT_TRUE(aSawB);
  EXPECT_TRUE(bSawA);
  EXPECT_EQ(channel->QueuedCount(), 0);
  zokxDestroy(channel);  // returns only once every sleeping worker has stopped
}

// Records fake sleeps and, per job, how many sleeps preceded its execution.
struct SleepJournal {
  std::mutex mutex;
  std::vector<uint32_t> sleeps;
  static void Observe(void* self, uint32_t ms) {
    SleepJournal* j = static_cast<SleepJournal*>(self);
    std::lock_guard<std::mutex> lock(j->mutex);
    j->sleeps.push_back(ms);
  }
  std::vector<uint32_t> Snapshot() {
    std::lock_guard<std::mutex> lock(mutex);
    return sleeps;
  }
};

class SnapshotJob : public zokxChannelJob {
 public:
  SnapshotJob(SleepJournal* journal, std::vector<uint32_t>* out, int32_t jobClass)
      : zokxChannelJob(jobClass), journal_(journal), out_(out) {}
  void Execute() override { *out_ = journal_->Snapshot(); }

 private:
  SleepJournal* journal_;
  std::vector<uint32_t>* out_;
};

int g_testFrameRate = 60;
int TestFrameRate() { return g_testFrameRate; }

TEST(ZokxChannel, FirstDeletionJobOfARunWaitsTwoFrames) {
  struct Case {
    int frameRate;
    uint32_t delay;
  } cases[] = {{60, 33}, {30, 66}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frameRate);
    g_testFrameRate = c.frameRate;
    zokxChannelWorker::SetFrameRateSource(&TestFrameRate);
    os::FakeClock clock;
    SleepJournal sleeps;
    clock.SetSleepObserver(&SleepJournal::Observe, &sleeps);
    std::vector<uint32_t> atLoad, atFirstDelete, atSecondDelete, atLoadAgain, atDeleteAgain;
    zokxChannel* channel = ZOKX_NEW zokxChannel;
    channel->Post(ZOKX_NEW SnapshotJob(&sleeps, &atFirstDelete, 1));
    channel->Post(ZOKX_NEW SnapshotJob(&sleeps, &atSecondDelete, 1));
    channel->Post(ZOKX_NEW SnapshotJob(&sleeps, &atLoad, 0));
    channel->Post(ZOKX_NEW SnapshotJob(&sleeps, &atDeleteAgain, 1));
    channel->StartWorkers(1, 5, "worker", 0);
    channel->Drain();
    zokxDestroy(channel);
    zokxChannelWorker::SetFrameRateSource(nullptr);

    EXPECT_EQ(atFirstDelete, (std::vector<uint32_t>{c.delay})) << "a fresh worker counts as idle";
    EXPECT_EQ(atSecondDelete, atFirstDelete) << "the second deletion follows at once";
    EXPECT_EQ(atLoad, atFirstDelete) << "other classes never wait";
    EXPECT_EQ(atDeleteAgain, (std::vector<uint32_t>{c.delay, c.delay})) << "a new run after a load waits again";
  }
}

class Owned : public zokxStlAllocator {
 public:
  explicit Owned(int* destroyed) : destroyed_(destroyed) {}
  ~Owned() override { ++*destroyed_; }

 private:
  int* destroyed_;
};

TEST(ZokxChannelDeleteJob, DeletesItsObjectOnceAndClearsThePointer) {
  int destroyed = 0;
  zokxChannelDeleteJob job;
  EXPECT_EQ(job.GetClass(), 1);
  EXPECT_EQ(job.GetCounter(), 0);
  EXPECT_EQ(job.GetObject(), nullptr);
  job.Execute();  // nothing to delete
  job.SetObject(ZOKX_NEW Owned(&destroyed));
  job.Execute();
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(job.GetObject(), nullptr);
  job.Execute();
  EXPECT_EQ(destroyed, 1);
}

}  // namespace
