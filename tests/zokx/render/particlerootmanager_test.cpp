// The particle root manager: root ids, the life of released and killed
// roots, root-wide setters, and the billboard batches of the drawing
// threads.
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <vector>

#include "effects/zokxparticlerootmanager.h"
#include "particlefixture.h"
#include "render/zokxparticleemitter.h"
#include "render/zokxparticleroot.h"

using testsupport::ParticlePayload;
using testsupport::ParticleSwitchStart;

namespace {

class ParticleRootManagerTest : public testsupport::ParticleFixture {
 protected:
  // Emitters that emit one particle a frame from time 0 on, with a life of
  // `life` frames.
  static ParticlePayload Emitting(uint32_t emitters, int16_t life) {
    ParticlePayload p;
    for (uint32_t i = 0; i < emitters; ++i) {
      p.emitters.push_back(testsupport::EmittingEmitter(60.0f, life));
      p.timingTables.push_back({ParticleSwitchStart(0)});
    }
    return p;
  }
  static zokxParticleRoot* Root(int32_t id) { return Manager()->FindRoot(id); }
};

TEST_F(ParticleRootManagerTest, RootIdsStartAtOneAndKeepGrowing) {
  // A fresh manager of its own, so that the ids start where they do at
  // start-up.
  zokxParticleRootManager fresh;
  ParticlePayload p = Emitting(1, 5);
  ASSERT_GE(MakeRoot(p), 0);  // the fixture's own manager
  const std::vector<int32_t> expected = {1, 2, 3};
  std::vector<int32_t> ids;
  for (int i = 0; i < 2; ++i) ids.push_back(fresh.CreateRoot(chunk, &owner, nullptr));
  // The first two end (released without particles) and leave the list.
  for (int32_t id : ids) fresh.Release(id);
  fresh.Ctrl();
  fresh.Ctrl();
  EXPECT_EQ(fresh.GetFirst(), nullptr);
  ids.push_back(fresh.CreateRoot(chunk, &owner, nullptr));
  EXPECT_EQ(ids, expected);
}

TEST_F(ParticleRootManagerTest, ReleasedRootRunsOutItsParticles) {
  const int32_t id = MakeRoot(Emitting(1, 5));
  ASSERT_GT(id, 0);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Frame(id), 1);
  zokxParticleEmitter* e = Root(id)->GetEmitter(0);
  ASSERT_EQ(e->GetLiveCount(), 3);
  EXPECT_EQ(Manager()->Release(id), 1);
  EXPECT_EQ(e->emitting, 0);
  EXPECT_EQ(Root(id)->held, 0);
  // The manager runs the root while particles are left (ended ones stay
  // listed until the next sweep); the update after the last one went ends
  // the root, the next sweep removes it.
  std::vector<uint32_t> counts;
  while (Root(id) != nullptr && counts.size() < 20) {
    counts.push_back(Root(id)->Count());
    Manager()->Ctrl();
  }
  EXPECT_EQ(counts, (std::vector<uint32_t>{3, 3, 3, 3, 2, 1, 0, 0}));
  EXPECT_EQ(Root(id), nullptr);

  // Without particles a released root ends at the next update.
  ParticlePayload quiet = Emitting(1, 5);
  quiet.timingTables.clear();
  const int32_t other = MakeRoot(quiet);
  Manager()->Release(other);
  Manager()->Ctrl();
  ASSERT_NE(Root(other), nullptr);
  EXPECT_EQ(Root(other)->GetState(), zokxParticleNode::kEnding);
  Manager()->Ctrl();
  EXPECT_EQ(Root(other), nullptr);
}

TEST_F(ParticleRootManagerTest, KilledRootInDeferredModeStopsDrawingAndGoesAtTheThirdSweep) {
  Manager()->SetDeferred(1);
  const int32_t id = MakeRoot(Emitting(2, 50));
  for (int i = 0; i < 3; ++i) Frame(id);
  Manager()->DrawRoot(id);
  Manager()->FlushBillboards();
  EXPECT_EQ(testsupport::DrawnBillboards::Get().values.size(), 6u);
  testsupport::DrawnBillboards::Get().Clear();

  EXPECT_EQ(Manager()->KillRoot(id), 1);
  EXPECT_EQ(Root(id)->ending.load(), 1);
  EXPECT_EQ(Root(id)->GetEmitter(0)->ending.load(), 1);
  Manager()->DrawRoot(id);
  Manager()->Draw();
  EXPECT_TRUE(testsupport::DrawnBillboards::Get().values.empty());
  for (int sweep = 1; sweep <= 3; ++sweep) {
    Manager()->Ctrl();
    EXPECT_EQ(Root(id) == nullptr, sweep == 3) << "sweep " << sweep;
  }
}

TEST_F(ParticleRootManagerTest, UnitScaleLeavesAnEarlierScaleAlone) {
  const int32_t id = MakeRoot(Emitting(1, 50));
  for (int i = 0; i < 2; ++i) Frame(id);
  zokxParticleEmitter* e = Root(id)->GetEmitter(0);
  ASSERT_EQ(e->GetLiveCount(), 2);
  Manager()->SetRootScale(id, zokxVector3(2.0f, 3.0f, 4.0f));
  Manager()->SetRootScale(id, zokxVector3(1.0f, 1.0f, 1.0f));
  for (zokxParticleNode* n = e->particles.GetFirst(); n != nullptr; n = n->next) {
    const zokxVector3& m = static_cast<zokxParticle*>(n)->scaleMultiplier;
    EXPECT_EQ(m.x, 2.0f);
    EXPECT_EQ(m.y, 3.0f);
    EXPECT_EQ(m.z, 4.0f);
  }
  EXPECT_EQ(e->keepSourceScale, 0);
}

TEST_F(ParticleRootManagerTest, PatternExceptSkipsTheListedEmitters) {
  const int32_t id = MakeRoot(Emitting(4, 5));
  const int32_t except[5] = {0, 2, -1, -1, -1};
  Manager()->SetPatternExcept(id, 7, except);
  std::vector<int32_t> patterns;
  for (int32_t i = 0; i < 4; ++i) patterns.push_back(Root(id)->GetEmitter(i)->pattern);
  EXPECT_EQ(patterns, (std::vector<int32_t>{-1, 7, -1, 7}));
  Manager()->SetEmitterPattern(id, 3, 2);
  EXPECT_EQ(Root(id)->GetEmitter(2)->pattern, 3);
  EXPECT_EQ(Manager()->SetEmitterPersistent(id, 4, 1), 0);  // no fifth emitter
  EXPECT_EQ(Manager()->SetEmitterPersistent(id, 1, 1), 1);
  EXPECT_EQ(Root(id)->GetEmitter(1)->persistent, 1);
}

TEST_F(ParticleRootManagerTest, FullBatchAsksForAFlushAndGroupsByTexture) {
  std::vector<zokxParticleBillboard> records(130);
  for (uint32_t i = 0; i < records.size(); ++i) records[i].value = i;
  std::vector<int32_t> results;
  for (uint32_t i = 0; i < 129; ++i) {
    const int32_t r = Manager()->PushBillboard(&records[i], 5, 3);
    results.push_back(r);
    if (r == 0) Manager()->FlushBillboards();
  }
  EXPECT_EQ(std::count(results.begin(), results.end(), 0), 1);
  EXPECT_EQ(results[127], 0);  // the 128th filled the batch
  auto& drawn = testsupport::DrawnBillboards::Get();
  ASSERT_EQ(drawn.groups.size(), 1u);
  EXPECT_EQ(drawn.groups[0].count, 128u);
  EXPECT_EQ(Manager()->GetBillboardCount(), 1u);  // the 129th began a new batch
  drawn.Clear();

  // Key 0 is ignored; other textures and kinds form their own groups in
  // the order they first came.
  EXPECT_EQ(Manager()->PushBillboard(&records[129], 0, 3), 1);
  Manager()->PushBillboard(&records[0], 6, 3);
  Manager()->PushBillboard(&records[1], 5, 4);
  Manager()->PushBillboard(&records[2], 6, 3);
  Manager()->FlushBillboards();
  ASSERT_EQ(drawn.groups.size(), 3u);
  EXPECT_EQ(drawn.groups[0].key, 5u);
  EXPECT_EQ(drawn.groups[0].kind, 3u);
  EXPECT_EQ(drawn.groups[1].key, 6u);
  EXPECT_EQ(drawn.groups[1].count, 2u);
  EXPECT_EQ(drawn.groups[2].kind, 4u);
  EXPECT_EQ(drawn.values, (std::vector<uint32_t>{128, 0, 2, 1}));
  EXPECT_EQ(Manager()->GetBillboardCount(), 0u);
}

TEST_F(ParticleRootManagerTest, FourDrawingThreadsLoseAndRepeatNoRecord) {
  constexpr uint32_t kPerThread = 1000;
  std::vector<zokxParticleBillboard> records(4 * kPerThread);
  for (uint32_t i = 0; i < records.size(); ++i) records[i].value = i;
  std::vector<std::thread> workers;
  for (uint32_t t = 0; t < 4; ++t) {
    workers.emplace_back([&records, t] {
      zokxParticleRootManager* m = zokxParticleRootManager::GetInstance();
      for (uint32_t i = 0; i < kPerThread; ++i)
        if (m->PushBillboard(&records[t * kPerThread + i], 9, 3) == 0) m->FlushBillboards();
      m->FlushBillboards();  // the end of the job
    });
  }
  for (std::thread& w : workers) w.join();
  std::vector<uint32_t> drawn = testsupport::DrawnBillboards::Get().values;
  std::sort(drawn.begin(), drawn.end());
  ASSERT_EQ(drawn.size(), records.size());
  for (uint32_t i = 0; i < drawn.size(); ++i) ASSERT_EQ(drawn[i], i);
}

TEST_F(ParticleRootManagerTest, OperationsOnUnknownIdsDoNothing) {
  EXPECT_EQ(Manager()->UpdateRoot(999), 0);
  EXPECT_EQ(Manager()->Release(999), 0);
  EXPECT_EQ(Manager()->KillRoot(999), 0);
  EXPECT_EQ(Manager()->DrawRoot(999), 1);
  EXPECT_EQ(Manager()->SetRootSpeed(999, 2.0f), 0);
  EXPECT_FALSE(Manager()->SetEmitterEnabled(999, 0, false));
}

}  // namespace
