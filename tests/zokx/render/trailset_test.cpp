// Trails between threads and as effects: the trail draw pool's workers (job
// order per trail, releases and the join that deletes, dropped kinds, stop),
// trail groups and their members (lone trails, pausing, stopping, finishing
// beside the release set, members deleted first), and trail sets played by
// the effect manager from a trail chunk.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "animation/zokxeffectinterface.h"
#include "effectfixture.h"
#include "effects/zokxeffectmanager.h"
#include "memory/zokxmemory.h"
#include "model/zokxtransformnode.h"
#include "os/os.h"
#include "render/zokxchunktrail.h"
#include "render/zokxtrailbase.h"
#include "render/zokxtraildrawpool.h"
#include "render/zokxtrailelement.h"
#include "tgbinparsefixture.h"
#include "tgbinwriter.h"
#include "trailchunkwriter.h"

namespace {

using testsupport::TgbinWriter;
using testsupport::TrailPayload;

enum Event { kUpdated, kDrawn, kFinished, kDeleted };

// What happened to the probe trails, in order, with the thread it happened
// on.
struct Log {
  struct Entry {
    int trail;
    Event event;
    uint64_t thread;
  };
  void Add(int trail, Event e) {
    std::lock_guard<std::mutex> hold(lock);
    entries.push_back({trail, e, os::CurrentThreadId()});
  }
  std::vector<Event> EventsOf(int trail) {
    std::lock_guard<std::mutex> hold(lock);
    std::vector<Event> out;
    for (const Entry& e : entries)
      if (e.trail == trail) out.push_back(e.event);
    return out;
  }
  uint64_t ThreadOf(int trail, Event event) {
    std::lock_guard<std::mutex> hold(lock);
    for (const Entry& e : entries)
      if (e.trail == trail && e.event == event) return e.thread;
    return 0;
  }
  std::mutex lock;
  std::vector<Entry> entries;
};

// A trail that logs its jobs; an update waits for the gate when it has one.
class ProbeTrail : public zokxTrailBase {
 public:
  ProbeTrail(Log* log, int id, os::Event* gate = nullptr) : log_(log), id_(id), gate_(gate) {}
  ~ProbeTrail() override { log_->Add(id_, kDeleted); }
  void RunUpdate(int32_t frame) override {
    if (gate_ != nullptr) gate_->Wait();
    log_->Add(id_, kUpdated);
    zokxTrailBase::RunUpdate(frame);
  }
  void RunDraw() override {
    log_->Add(id_, kDrawn);
    zokxTrailBase::RunDraw();
  }
  void Finish() override {
    log_->Add(id_, kFinished);
    zokxTrailBase::Finish();
  }

 private:
  Log* log_;
  int id_;
  os::Event* gate_;
};

// ---- the draw pool ----

class TrailDrawPoolTest : public ::testing::Test {
 protected:
  void TearDown() override { pool_.StopDrawThreads(); }
  zokxTrailDrawPool pool_;
  Log log_;
};

TEST_F(TrailDrawPoolTest, AnUpdateAndADrawOfOneTrailRunInOrderOnOneWorker) {
  pool_.StartDrawThreads(4);
  ASSERT_EQ(pool_.GetWorkerCount(), 4u);
  os::Event gate(true);
  auto* trail = ZOKX_NEW ProbeTrail(&log_, 1, &gate);
  pool_.PostJob(trail, zokxTrailDrawJob::kUpdate, 5);
  const int32_t worker = pool_.GetRecordedWorker(trail);
  ASSERT_GE(worker, 0);
  // Every other worker is idle, yet the draw follows the pending update.
  pool_.PostJob(trail, zokxTrailDrawJob::kDraw, 0);
  EXPECT_EQ(pool_.GetWorker(static_cast<uint32_t>(worker))->GetPending(), 2u);
  gate.Set();
  pool_.Join();
  EXPECT_EQ(pool_.GetBusyBits(), 0);
  EXPECT_EQ(log_.EventsOf(1), (std::vector<Event>{kUpdated, kDrawn}));
  EXPECT_EQ(log_.ThreadOf(1, kUpdated), log_.ThreadOf(1, kDrawn));
  EXPECT_NE(log_.ThreadOf(1, kUpdated), os::CurrentThreadId());
  // The update has run: the trail's worker record is gone.
  EXPECT_EQ(pool_.GetRecordedWorker(trail), -1);
  zokxDestroy(trail);
}

TEST_F(TrailDrawPoolTest, AReleaseDuringAPendingUpdateRunsAfterItAndTheJoinDeletes) {
  pool_.StartDrawThreads(4);
  os::Event gate(true);
  auto* trail = ZOKX_NEW ProbeTrail(&log_, 1, &gate);
  pool_.PostJob(trail, zokxTrailDrawJob::kUpdate, 5);
  const int32_t worker = pool_.GetRecordedWorker(trail);
  pool_.PostJob(trail, zokxTrailDrawJob::kRelease, 0);
  EXPECT_TRUE(pool_.IsReleased(trail));
  EXPECT_EQ(pool_.GetWorker(static_cast<uint32_t>(worker))->GetPending(), 2u);
  EXPECT_TRUE(log_.EventsOf(1).empty());
  gate.Set();
  pool_.Join();
  EXPECT_EQ(log_.EventsOf(1), (std::vector<Event>{kUpdated, kFinished, kDeleted}));
  EXPECT_EQ(log_.ThreadOf(1, kFinished), log_.ThreadOf(1, kUpdated));
  // Deleted by the join, on the joining thread.
  EXPECT_EQ(log_.ThreadOf(1, kDeleted), os::CurrentThreadId());
  EXPECT_FALSE(pool_.IsReleased(trail));
}

TEST_F(TrailDrawPoolTest, UnknownKindsAreDroppedAndAnIdleJoinDeletesNothing) {
  struct Case {
    const char* name;
    uint32_t workers;
  };
  const Case cases[] = {{"with workers", 2}, {"without workers", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    pool_.StartDrawThreads(c.workers);
    auto* trail = ZOKX_NEW ProbeTrail(&log_, 1);
    pool_.PostJob(trail, 3, 0);
    pool_.PostJob(trail, -1, 0);
    EXPECT_EQ(pool_.GetBusyBits(), 0);
    for (uint32_t i = 0; i < pool_.GetWorkerCount(); ++i) EXPECT_EQ(pool_.GetWorker(i)->GetPending(), 0u);
    pool_.Join();
    EXPECT_TRUE(log_.EventsOf(1).empty());
    zokxDestroy(trail);
    pool_.StopDrawThreads();
    log_.entries.clear();
  }
}

TEST_F(TrailDrawPoolTest, WithoutWorkersJobsRunAtOnceAndAReleaseDeletes) {
  auto* trail = ZOKX_NEW ProbeTrail(&log_, 1);
  pool_.PostJob(trail, zokxTrailDrawJob::kUpdate, 0);
  pool_.PostJob(trail, zokxTrailDrawJob::kDraw, 0);
  pool_.PostJob(trail, zokxTrailDrawJob::kRelease, 0);
  EXPECT_EQ(log_.EventsOf(1), (std::vector<Event>{kUpdated, kDrawn, kFinished, kDeleted}));
  EXPECT_EQ(log_.ThreadOf(1, kDeleted), os::CurrentThreadId());
}

TEST_F(TrailDrawPoolTest, StoppingWakesAWaitingWorkerThatThenEnds) {
  zokxTrailDrawWorker worker(&pool_, 0);
  ASSERT_EQ(worker.Start(nullptr, 5, "TRAIL_DRAW_THREAD"), 1);
  worker.RequestQuit();
  // Close waits for the thread: it returns only because the worker woke and
  // left its loop.
  worker.Close();
  EXPECT_EQ(worker.GetState(), zokxThread::kClosed);

  // The pool's stop does the same for every worker and deletes the trails
  // whose release was posted.
  pool_.StartDrawThreads(3);
  auto* trail = ZOKX_NEW ProbeTrail(&log_, 1);
  pool_.PostJob(trail, zokxTrailDrawJob::kRelease, 0);
  pool_.StopDrawThreads();
  EXPECT_EQ(pool_.GetWorkerCount(), 0u);
  EXPECT_EQ(log_.EventsOf(1).back(), kDeleted);
}

// ---- groups and members (the process-wide pool without workers: jobs run
// at once on this thread) ----

// An owner whose frame advances by 50 at each call.
class Clock : public zokxEffectInterface {
 public:
  int32_t GetFrame() const override { return frame += 50; }
  void* FindObject(const zokxChunkKey&, const zokxChunkKey&) override { return nullptr; }
  mutable int32_t frame = 0;
};

zokxTrailParams Params() {
  zokxTrailParams p = {};
  p.historyLength = 8;
  p.subdivisions = 2;
  p.flags = 0x13;
  p.widthKey1 = p.widthKey2 = p.widthKey3 = 255;
  return p;
}

class TrailGroupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    edge1_.world[edge1_.worldIndex].SetTranslation(0, 0, 10);
    group_ = ZOKX_NEW zokxTrailGroup();
  }
  void TearDown() override {
    zokxDestroy(group_);
    for (ProbeTrail* t : trails_) zokxDestroy(t);
  }
  // A member (or, without a group, a lone trail) following the clock.
  ProbeTrail* Member(int id, zokxTrailGroup* group) {
    auto* t = ZOKX_NEW ProbeTrail(&log_, id);
    if (group != nullptr) t->SetGroup(group);
    t->SetParams(&params_);
    t->SetOwner(&clock_);
    t->parentCoord = &edge0_;
    t->positionCoord = &edge1_;
    EXPECT_EQ(t->Init(0), 1);
    trails_.push_back(t);
    return t;
  }
  size_t History(ProbeTrail* t) {
    zokxScopedLock g(&t->Lock());
    g.Lock();
    return t->History().size();
  }
  void Forget(ProbeTrail* t) {
    trails_.erase(std::find(trails_.begin(), trails_.end(), t));
    zokxDestroy(t);
  }

  zokxTrailParams params_ = Params();
  Clock clock_;
  zokxTransformNode edge0_, edge1_;
  zokxTrailGroup* group_ = nullptr;
  std::vector<ProbeTrail*> trails_;
  Log log_;
};

TEST_F(TrailGroupTest, ALoneTrailRunsByItselfAMemberThroughItsGroup) {
  ProbeTrail* lone = Member(1, nullptr);
  ProbeTrail* member = Member(2, group_);
  EXPECT_EQ(group_->GetMemberCount(), 1);
  EXPECT_EQ(group_->GetFirstMember(), member);
  for (ProbeTrail* t : {lone, member}) {
    EXPECT_EQ(t->Step(), 1);
    EXPECT_EQ(t->Draw(), 1);
  }
  EXPECT_EQ(log_.EventsOf(1), (std::vector<Event>{kUpdated, kDrawn}));
  EXPECT_TRUE(log_.EventsOf(2).empty());
  EXPECT_EQ(History(lone), 1u);
  group_->Step();
  group_->Draw();
  EXPECT_EQ(log_.EventsOf(2), (std::vector<Event>{kUpdated, kDrawn}));
}

TEST_F(TrailGroupTest, APausedOrUnsteppedGroupRedrawsWithoutSampling) {
  ProbeTrail* member = Member(1, group_);
  group_->Step();
  group_->Draw();
  EXPECT_EQ(History(member), 1u);
  group_->Draw();  // not stepped since the last draw
  group_->SetPaused(1);
  group_->Step();
  group_->Draw();
  EXPECT_EQ(History(member), 1u);
  EXPECT_EQ(log_.EventsOf(1), (std::vector<Event>{kUpdated, kDrawn, kDrawn, kDrawn}));
  group_->SetPaused(0);
  group_->Step();
  group_->Draw();
  EXPECT_EQ(History(member), 2u);
}

TEST_F(TrailGroupTest, StoppingTheGroupStopsEveryMemberOneFrameLater) {
  ProbeTrail* a = Member(1, group_);
  ProbeTrail* b = Member(2, group_);
  group_->OnStop(0);
  EXPECT_EQ(group_->GetStopping(), 0);
  EXPECT_EQ(group_->frozen, 1);
  for (ProbeTrail* t : {a, b}) {
    EXPECT_EQ(t->GetStopping(), 1);
    // The trail lets go of its owner.
    EXPECT_EQ(t->GetOwner(), nullptr);
  }
}

TEST_F(TrailGroupTest, AMemberDeletedFirstIsNeverReachedAndTheGroupEndingFreesTheRest) {
  ProbeTrail* a = Member(1, group_);
  ProbeTrail* b = Member(2, group_);
  ProbeTrail* c = Member(3, group_);
  Forget(b);
  Forget(a);  // after another member went: still leaves the group
  EXPECT_EQ(group_->GetMemberCount(), 1);
  EXPECT_EQ(group_->GetFirstMember(), c);
  group_->Step();
  group_->Draw();
  EXPECT_EQ(log_.EventsOf(3), (std::vector<Event>{kUpdated, kDrawn}));
  EXPECT_EQ(zokxTrailDrawPool::Get().FindGroupMember(group_), c);
  // The group goes before its last member: the member lets go of it.
  zokxDestroy(group_);
  group_ = nullptr;
  EXPECT_EQ(c->GetGroup(), nullptr);
  EXPECT_EQ(c->Step(), 1);  // alone now
  EXPECT_EQ(log_.EventsOf(3).back(), kUpdated);
}

TEST_F(TrailGroupTest, FinishFadesMembersButLeavesOnesWaitingForDeletion) {
  zokxTrailDrawPool& pool = zokxTrailDrawPool::Get();
  pool.StartDrawThreads(1);
  os::Event gate(true);
  auto* waiting = ZOKX_NEW ProbeTrail(&log_, 1, &gate);
  waiting->SetGroup(group_);
  waiting->SetParams(&params_);
  waiting->parentCoord = &edge0_;
  waiting->positionCoord = &edge1_;
  waiting->Init(0);
  ProbeTrail* fading = Member(2, group_);
  // The first member's release waits behind its update on the worker.
  pool.PostJob(waiting, zokxTrailDrawJob::kUpdate, 0);
  pool.PostJob(waiting, zokxTrailDrawJob::kRelease, 0);
  ASSERT_TRUE(pool.IsReleased(waiting));

  group_->Finish();
  EXPECT_EQ(group_->GetMemberCount(), 0);
  EXPECT_EQ(waiting->GetGroup(), group_);  // left alone
  EXPECT_EQ(fading->GetGroup(), nullptr);  // runs alone, on its own copy of the parameters
  EXPECT_NE(fading->GetParams(), &params_);
  EXPECT_EQ(fading->GetParams()->historyLength, params_.historyLength);
  zokxDestroy(group_);
  group_ = nullptr;
  EXPECT_EQ(waiting->GetGroup(), nullptr);

  gate.Set();
  pool.Join();
  EXPECT_EQ(log_.EventsOf(1), (std::vector<Event>{kUpdated, kFinished, kDeleted}));
  pool.StopDrawThreads();
}

// ---- trail sets ----

// The coordinates of an animation, by name.
class Coordinates : public zokxEffectInterface {
 public:
  void* FindObject(const zokxChunkKey&, const zokxChunkKey& name) override {
    for (auto& [n, node] : nodes)
      if (n == name.text) return node;
    return nullptr;
  }
  std::vector<std::pair<std::string, zokxTransformNode*>> nodes;
};

class TrailSetTest : public testsupport::TgbinParseFixture {};

TEST_F(TrailSetTest, TheManagerPlaysAGroupAndEveryTrailWithTwoPositions) {
  testsupport::ScopedEffectManager effects;
  zokxEffectManager* m = zokxEffectManager::GetInstance();
  TgbinWriter w;
  const uint32_t tip = w.LocalIndex(w.AddReference("zokxChunkCoord", "tip"));
  const uint32_t grip = w.LocalIndex(w.AddReference("zokxChunkCoord", "grip"));
  TrailPayload p;
  p.trails.resize(2);
  p.trails[0].number = 1;
  p.trails[1].number = 2;
  TrailPayload::Position pos;
  pos.number = 1;
  pos.reference = tip;
  p.positions.push_back(pos);
  pos.reference = grip;
  p.positions.push_back(pos);
  pos.number = 2;  // the second trail has one position only
  p.positions.push_back(pos);
  TrailPayload::ForceField field;
  field.reference = tip;
  p.forceFields = {field};
  p.timingTables = {{testsupport::TrailSwitchOn(0)}};
  w.AddChunk("zokxChunkTrail", "trails", p.Bytes(121), 121);
  w.AddBinaryChunk("data", {1, 2});
  zokxTgbinDocument* d = Parse(w.Write());
  ASSERT_NE(d, nullptr);
  zokxChunk* chunk = d->FindChunk(&zokxChunkTypeTrail, "trails");
  ASSERT_NE(chunk, nullptr);

  zokxTransformNode tipNode, gripNode;
  gripNode.world[gripNode.worldIndex].SetTranslation(0, 0, 10);
  Coordinates source;
  source.nodes = {{"tip", &tipNode}, {"grip", &gripNode}};
  EXPECT_EQ(m->PlayTrailSet(nullptr, &source), -1);
  EXPECT_EQ(m->PlayTrailSet(chunk, nullptr), -1);
  EXPECT_EQ(m->PlayTrailSet(d->FindChunk(&zokxChunkTypeBinary, "data"), &source), -1);  // not a trail chunk

  const int32_t handle = m->PlayTrailSet(chunk, &source);
  ASSERT_GE(handle, zokxEffectManager::kFirstHandle);
  EXPECT_EQ(m->GetLiveCount(), 2);  // the group and one trail
  auto* group = static_cast<zokxTrailGroup*>(m->FindEffect(handle));
  ASSERT_NE(group, nullptr);
  ASSERT_EQ(group->GetMemberCount(), 1);
  auto* trail = static_cast<zokxTrailBase*>(group->GetFirstMember());
  EXPECT_EQ(trail->parentCoord, &tipNode);
  EXPECT_EQ(trail->positionCoord, &gripNode);
  EXPECT_EQ(trail->GetForceFieldCount(), 1u);
  EXPECT_EQ(trail->GetOwner(), &source);
  EXPECT_TRUE(m->IsActive(trail->GetHandle(), 0));

  // The switch word at time 0 starts emission; the trail samples once a
  // frame through its group.
  for (int frame = 0; frame < 3; ++frame) {
    tipNode.world[tipNode.worldIndex].SetTranslation(float(frame) * 10.0f, 0, 0);
    m->Ctrl();
    m->Draw();
  }
  EXPECT_EQ(trail->IsEmitting(), 1);
  EXPECT_EQ(trail->GetSampleCount(), 4);

  // Stopping the set: the trail fades out over its sample count, on its own
  // copy of the chunk's data, then goes.
  EXPECT_TRUE(m->Stop(handle, 0, 0));
  m->Ctrl();
  EXPECT_FALSE(m->IsActive(handle, 0));
  EXPECT_EQ(trail->GetGroup(), nullptr);
  EXPECT_NE(trail->GetParams(), &static_cast<zokxChunkTrail*>(chunk)->GetTrails()[0].params);
  for (int frame = 0; frame < 8 && m->GetLiveCount() > 0; ++frame) {
    m->Ctrl();
    m->Draw();
  }
  EXPECT_EQ(m->GetLiveCount(), 0);
}

}  // namespace
