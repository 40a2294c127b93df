// Particle node lists and their draw workers: ids, removal and the sweeps
// of both modes, how a list's draw splits into jobs, the deferred frame,
// and the workers' queues under purges, removals and shutdown. Waits use
// events; the one wait on a worker's state is for the shutdown under way.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "effects/zokxdrawenv.h"
#include "memory/zokxmemory.h"
#include "os/os.h"
#include "effects/zokxparticledrawpool.h"
#include "effects/zokxparticlenodelist.h"

namespace {

// A node standing for `particles` particles that counts its draws, on the
// caller and on the draw workers, and tells when it is deleted.
struct Probe {
  std::atomic<int> callerDraws{0};
  std::atomic<int> workerDraws{0};
  std::atomic<int> kills{0};
  std::atomic<int> deleted{0};
};

class ProbeNode : public zokxParticleNode {
 public:
  ProbeNode(Probe* probe, uint32_t particles = 1) : probe_(probe), particles_(particles) {}
  ~ProbeNode() override { probe_->deleted.fetch_add(1); }
  uint32_t Count() const override { return particles_; }
  int32_t Draw() override {
    const zokxDrawEnv* env = zokxDrawEnv::GetCurrent();
    (env != nullptr && env->owner == 1 ? probe_->workerDraws : probe_->callerDraws).fetch_add(1);
    return 1;
  }
  void Kill() override { probe_->kills.fetch_add(1); }
  int32_t Ctrl(zokxParticleNode*) override { return alive; }

  int32_t alive = 1;

 private:
  Probe* probe_;
  uint32_t particles_;
};

// A node whose draw on a worker signals `entered` and holds the worker
// until `release`.
class GateNode : public zokxParticleNode {
 public:
  GateNode(os::Event* entered, os::Event* release) : entered_(entered), release_(release) {}
  int32_t Draw() override {
    const zokxDrawEnv* env = zokxDrawEnv::GetCurrent();
    if (env == nullptr || env->owner != 1) return 1;
    entered_->Set();
    release_->Wait();
    finished.store(1);
    return 1;
  }
  std::atomic<int> finished{0};

 private:
  os::Event* entered_;
  os::Event* release_;
};

// A list that counts the jobs the workers finish over it.
class JobList : public zokxParticleNodeList {
 public:
  int32_t AfterJob() override {
    afterJobs.fetch_add(1);
    return 1;
  }
  std::atomic<int> afterJobs{0};
};

class ParticleListTest : public ::testing::Test {
 protected:
  void TearDown() override {
    zokxParticleDrawPool::Get().Shutdown();
    zokxParticleDrawPool::Get().SetEnabled(1);
    zokxParticleSetDeferred(true);
  }
  static void Start(uint32_t workers, bool deferred) {
    zokxParticleSetDeferred(deferred);
    zokxParticleDrawPool::Get().StartDrawThreads(workers, 128, 0);
  }
  static ProbeNode* Add(zokxParticleNodeList& list, Probe* probe, uint32_t particles = 1) {
    auto* node = ZOKX_NEW ProbeNode(probe, particles);
    list.AddChild(node);
    return node;
  }
  // The jobs queued in a worker's immediate queue: {start, count, particles}.
  static std::vector<std::vector<uint32_t>> Queued(uint32_t worker) {
    std::vector<std::vector<uint32_t>> out;
    zokxParticleDrawJob job;
    for (uint32_t i = 0; zokxParticleDrawPool::Get().GetWorker(worker)->GetQueued(false, i, &job); ++i)
      out.push_back({uint32_t(job.start), uint32_t(job.count), job.particles});
    return out;
  }
};

TEST_F(ParticleListTest, IdsCountUpAndAreNeverReused) {
  zokxParticleNodeList parent;
  auto* list = ZOKX_NEW zokxParticleNodeList();
  parent.AddChild(list);
  ASSERT_EQ(list->GetId(), 1);

  Probe probe;
  int32_t given = 0;
  auto* first = ZOKX_NEW ProbeNode(&probe);
  EXPECT_EQ(list->AddChild(first, &given), 1);
  EXPECT_EQ(first->GetId(), 1);
  EXPECT_EQ(given, 1);
  EXPECT_EQ(first->GetState(), zokxParticleNode::kAttached);
  EXPECT_EQ(first->GetParent(), list);
  list->RemoveChild(first);
  EXPECT_EQ(probe.deleted.load(), 1);
  ProbeNode* second = Add(*list, &probe);
  EXPECT_EQ(second->GetId(), 2);
  EXPECT_EQ(list->FindById(2), second);
  EXPECT_EQ(list->FindById(1), nullptr);
  EXPECT_EQ(list->AddChild(nullptr), 0);
  // Giving ids to its children leaves the list's own id as its list gave it.
  EXPECT_EQ(list->GetId(), 1);
  EXPECT_EQ(parent.FindById(1), list);
}

TEST_F(ParticleListTest, EndedNodesLeaveAtTheSweepOfTheirMode) {
  struct Case {
    const char* name;
    bool deferred;
    int sweepsKept;  // sweeps after which the node is still there
  };
  const Case cases[] = {{"immediate: deleted by the next sweep", false, 0},
                        {"deferred: kept for two sweeps, deleted by the third", true, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    zokxParticleSetDeferred(c.deferred);
    zokxParticleNodeList list;
    Probe ended, alive;
    Add(list, &alive);
    ProbeNode* node = Add(list, &ended);
    Add(list, &alive);
    node->End();
    for (int s = 0; s < c.sweepsKept; ++s) {
      list.Sweep();
      EXPECT_EQ(ended.deleted.load(), 0);
      EXPECT_EQ(node->GetState(), zokxParticleNode::kDying);
    }
    list.Sweep();
    EXPECT_EQ(ended.deleted.load(), 1);
    EXPECT_EQ(list.GetChildCount(), 2);
    EXPECT_EQ(alive.deleted.load(), 0);
  }
}

TEST_F(ParticleListTest, CtrlEndsNodesThatAskAndSkipsEndingOnesInDeferredMode) {
  zokxParticleSetDeferred(true);
  zokxParticleNodeList list;
  Probe probe;
  ProbeNode* quits = Add(list, &probe);
  ProbeNode* runs = Add(list, &probe);
  quits->alive = 0;
  list.Ctrl(nullptr);
  EXPECT_EQ(quits->GetState(), zokxParticleNode::kEnding);
  EXPECT_EQ(runs->GetState(), zokxParticleNode::kRunning);
  list.Ctrl(nullptr);  // first sweep after the end: dying, not updated
  EXPECT_EQ(quits->GetState(), zokxParticleNode::kDying);
  list.KillAll();
  EXPECT_EQ(runs->GetState(), zokxParticleNode::kEnding);
  EXPECT_EQ(probe.kills.load(), 1);  // the dying node is not killed again
}

TEST_F(ParticleListTest, ADisabledPoolDrawsEverythingOnTheCaller) {
  Start(4, true);
  zokxParticleDrawPool::Get().SetEnabled(0);
  zokxParticleNodeList list;
  Probe probe;
  for (int i = 0; i < 3; ++i) Add(list, &probe, 100);
  list.Draw();
  EXPECT_EQ(probe.callerDraws.load(), 3);
  for (uint32_t w = 0; w < 4; ++w) EXPECT_TRUE(Queued(w).empty());
  // In deferred mode, ending and dying children are not drawn.
  list.GetFirst()->ending.store(1);
  list.GetTail()->SetState(zokxParticleNode::kDying);
  list.Draw();
  EXPECT_EQ(probe.callerDraws.load(), 4);
}

TEST_F(ParticleListTest, ListsSplitIntoJobsOfAboutAShareEach) {
  struct Case {
    const char* name;
    std::vector<uint32_t> children;
    std::vector<std::vector<uint32_t>> jobs;  // {start, count, particles}
  };
  const Case cases[] = {
      {"115 particles, under the threshold: one job", {10, 60, 5, 40}, {{0, 4, 115}}},
      {"400 particles: batches close before passing the share of 100",
       {10, 60, 5, 40, 90, 95, 100},
       {{0, 3, 75}, {3, 1, 40}, {4, 1, 90}, {5, 1, 95}, {6, 1, 100}}},
      {"a child of more than a share is a batch of its own", {150, 10, 100}, {{0, 1, 150}, {1, 1, 10}, {2, 1, 100}}},
  };
  Start(4, true);  // deferred jobs wait in worker 1's queue until the next frame
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    zokxParticleNodeList list;
    Probe probe;
    for (uint32_t n : c.children) Add(list, &probe, n);
    list.Draw();
    EXPECT_EQ(probe.callerDraws.load(), static_cast<int>(c.children.size()));
    EXPECT_EQ(Queued(1), c.jobs);
    EXPECT_TRUE(Queued(0).empty());
  }
}

TEST_F(ParticleListTest, TheSameRangePostedTwiceInADeferredFrameIsQueuedOnce) {
  Start(4, true);
  zokxParticleDrawPool& pool = zokxParticleDrawPool::Get();
  zokxParticleNodeList list;
  Probe probe;
  Add(list, &probe, 10);
  Add(list, &probe, 10);
  pool.PostRange(&list, 0, 2, 20);
  pool.PostRange(&list, 0, 2, 20);
  pool.PostRange(&list, 1, 1, 10);
  EXPECT_EQ(Queued(1), (std::vector<std::vector<uint32_t>>{{0, 2, 20}, {1, 1, 10}}));
}

TEST_F(ParticleListTest, DeferredJobsRunBetweenTheFrameStartAndTheScreenEnd) {
  Start(4, true);
  zokxParticleDrawPool& pool = zokxParticleDrawPool::Get();
  JobList list;
  Probe probe;
  Add(list, &probe, 5);
  Add(list, &probe, 5);
  list.Draw();  // this frame's draw: the caller draws, the job waits
  EXPECT_EQ(probe.callerDraws.load(), 2);
  EXPECT_EQ(probe.workerDraws.load(), 0);
  pool.StartDeferredFrame();  // the next frame
  pool.EndScreen();
  EXPECT_EQ(probe.workerDraws.load(), 2);
  EXPECT_EQ(list.afterJobs.load(), 1);
  EXPECT_EQ(pool.GetBusyBits(), 0);
  EXPECT_EQ(pool.IsEnabled(), 0);
  list.Draw();  // after the screen's end: on the caller only
  EXPECT_EQ(probe.callerDraws.load(), 4);
  EXPECT_TRUE(Queued(1).empty());
}

// A deferred frame wakes only the workers that hold jobs of the last
// frame's draw (every deferred job goes to the second worker); a frame with
// nothing drawn wakes none.
TEST_F(ParticleListTest, ADeferredFrameWakesOnlyTheWorkersHoldingJobs) {
  Start(4, true);
  zokxParticleDrawPool& pool = zokxParticleDrawPool::Get();
  auto wakes = [&pool] {
    std::vector<uint32_t> out;
    for (uint32_t i = 0; i < 4; ++i) out.push_back(pool.GetWorker(i)->GetWakeCount());
    return out;
  };
  pool.StartDeferredFrame();  // nothing drawn before
  pool.EndScreen();
  EXPECT_EQ(wakes(), (std::vector<uint32_t>{0, 0, 0, 0}));

  JobList list;
  Probe probe;
  Add(list, &probe, 5);
  pool.SetEnabled(1);
  list.Draw();
  pool.StartDeferredFrame();
  pool.EndScreen();
  EXPECT_EQ(probe.workerDraws.load(), 1);
  EXPECT_EQ(wakes(), (std::vector<uint32_t>{0, 1, 0, 0}));
}

TEST_F(ParticleListTest, APurgeDuringARunningJobKeepsTheNextJob) {
  Start(1, false);
  zokxParticleDrawPool& pool = zokxParticleDrawPool::Get();
  os::Event entered, release;
  JobList held, next;
  held.AddChild(ZOKX_NEW GateNode(&entered, &release));
  Probe probe;
  Add(next, &probe);
  pool.PostRange(&held, 0, 1, 1);
  entered.Wait();  // the worker draws `held` now
  pool.PostRange(&next, 0, 1, 1);
  pool.DropJobsFor(&held);  // `held` is out of the queue, `next` in front
  release.Set();
  pool.WaitWorkers();
  EXPECT_EQ(probe.workerDraws.load(), 1);
  EXPECT_EQ(next.afterJobs.load(), 1);
  EXPECT_EQ(held.afterJobs.load(), 1);
}

TEST_F(ParticleListTest, ImmediateJobsGoToAnIdleWorkerElseTheLeastLoaded) {
  Start(2, false);
  zokxParticleDrawPool& pool = zokxParticleDrawPool::Get();
  os::Event enteredA, enteredB;
  os::Event release(true);  // stays set for both workers
  JobList a, b, c;
  a.AddChild(ZOKX_NEW GateNode(&enteredA, &release));
  b.AddChild(ZOKX_NEW GateNode(&enteredB, &release));
  Probe probe;
  Add(c, &probe);
  pool.PostRange(&a, 0, 1, 50);  // both idle: the first
  enteredA.Wait();
  pool.PostRange(&b, 0, 1, 10);  // worker 0 busy: the idle second
  enteredB.Wait();
  pool.PostRange(&c, 0, 1, 5);  // both busy: the one with fewer pending particles
  EXPECT_EQ(Queued(0).size(), 1u);
  EXPECT_EQ(Queued(1).size(), 2u);
  EXPECT_EQ(pool.GetWorker(1)->GetPending(), 15u);
  release.Set();
  pool.WaitWorkers();
  EXPECT_EQ(probe.workerDraws.load(), 1);
  EXPECT_EQ(pool.GetWorker(0)->GetPending(), 0u);
  EXPECT_EQ(pool.GetWorker(1)->GetPending(), 0u);
}

TEST_F(ParticleListTest, RemovingANodeWaitsForTheJobDrawingIt) {
  Start(1, false);
  zokxParticleDrawPool& pool = zokxParticleDrawPool::Get();
  os::Event entered, release;
  zokxParticleNodeList root;
  auto* emitter = ZOKX_NEW JobList();
  root.AddChild(emitter);
  auto* gate = ZOKX_NEW GateNode(&entered, &release);
  emitter->AddChild(gate);
  pool.PostRange(emitter, 0, 1, 1);
  entered.Wait();
  // The removal runs beside the job; whenever it returns, the job is done.
  std::atomic<int> finishedAtRemoval{-1};
  std::thread remover([&] {
    root.RemoveChild(emitter);
    finishedAtRemoval.store(1);
  });
  release.Set();
  remover.join();
  EXPECT_EQ(finishedAtRemoval.load(), 1);
  EXPECT_EQ(root.GetChildCount(), 0);
  pool.WaitWorkers();
}

TEST_F(ParticleListTest, ShutdownJoinsABusyWorker) {
  // The node on the worker finishes only once the shutdown has asked its
  // worker to quit, so a shutdown that deleted the worker without joining it
  // would free it under the running job.
  class QuitWatch : public zokxParticleNode {
   public:
    explicit QuitWatch(os::Event* entered) : entered_(entered) {}
    int32_t Draw() override {
      const zokxDrawEnv* env = zokxDrawEnv::GetCurrent();
      if (env == nullptr || env->owner != 1) return 1;
      zokxParticleDrawWorker* worker = zokxParticleDrawPool::Get().GetWorker(0);
      entered_->Set();
      while (!worker->IsQuitRequested()) std::this_thread::yield();
      finished.store(1);
      return 1;
    }
    std::atomic<int> finished{0};

   private:
    os::Event* entered_;
  };
  Start(1, false);
  os::Event entered;
  JobList list;
  auto* watch = ZOKX_NEW QuitWatch(&entered);
  list.AddChild(watch);
  zokxParticleDrawPool::Get().PostRange(&list, 0, 1, 1);
  entered.Wait();
  zokxParticleDrawPool::Get().Shutdown();
  EXPECT_EQ(watch->finished.load(), 1);
  EXPECT_EQ(list.afterJobs.load(), 1);
  EXPECT_EQ(zokxParticleDrawPool::Get().GetWorkerCount(), 0u);
}

}  // namespace
