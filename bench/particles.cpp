// The particle chunk's load; one deferred frame of the particle draw
// workers (a list's draw split into jobs, then the four workers drawing
// them between the frame start and the screen's end); and a whole particle
// effect: one root of 10,000 billboard particles updated and drawn every
// frame in deferred mode with four workers, in nanoseconds per particle.
#include <benchmark/benchmark.h>

#include <atomic>
#include <vector>

#include "animation/zokxeffectinterface.h"
#include "effects/zokxparticlerootmanager.h"
#include "memory/zokxmemory.h"
#include "model/zokxtransformnode.h"
#include "particlechunkwriter.h"
#include "render/zokxparticleroot.h"
#include "render/zokxchunkparticle.h"
#include "effects/zokxparticledrawpool.h"
#include "effects/zokxparticlenodelist.h"
#include "tgbin/zokxbinarystream.h"
#include "tgbin/zokxchunk.h"
#include "tgbin/zokxtgbindocument.h"
#include "tgbin/zokxtgbinparser.h"
#include "texture/zokxtextureidmanager.h"
#include "tgbinwriter.h"
#include "zotbuilder.h"

namespace {

// 16 emitters, each with 4 resources, 4 positions, 2 force fields and a
// timing table of 8 switches, at the long record form.
std::vector<uint8_t> EffectFile() {
  testsupport::TgbinWriter w;
  const uint32_t locator = w.LocalIndex(w.AddReference("zokxChunkCoord", "locator"));
  const uint32_t texture = w.LocalIndex(w.AddReference("zokxChunkTexture", "spark"));
  testsupport::ParticlePayload p;
  for (uint32_t e = 1; e <= 16; ++e) {
    p.emitters.emplace_back();
    for (int i = 0; i < 4; ++i) {
      testsupport::ParticlePayload::Resource r;
      r.reference = texture;
      r.emitter = e;
      p.resources.push_back(r);
      testsupport::ParticlePayload::Position pos;
      pos.reference = locator;
      pos.emitter = e;
      p.positions.push_back(pos);
    }
    for (int i = 0; i < 2; ++i) {
      testsupport::ParticlePayload::ForceField f;
      f.reference = locator;
      f.emitter = e;
      p.forceFields.push_back(f);
    }
    std::vector<uint32_t> table;
    for (uint32_t k = 0; k < 8; ++k)
      table.push_back(k % 2 ? testsupport::ParticleSwitchStop(k * 10) : testsupport::ParticleSwitchStart(k * 10));
    p.timingTables.push_back(table);
  }
  w.AddChunk("zokxChunkParticle", "fx", p.Bytes(120), 120);
  return w.Write();
}

void BM_ParticleChunkLoad(benchmark::State& state) {
  zokxChunkTypeManager::Create();
  zokxChunkTypeManager::Get()->RegisterEngineTypes();
  const std::vector<uint8_t> file = EffectFile();
  for (auto _ : state) {
    zokxBinStreamMemory source(file.data(), static_cast<uint32_t>(file.size()));
    zokxTgbinParser parser;
    zokxTgbinDocument* d = parser.Parse(&source);
    if (d == nullptr) state.SkipWithError("load failed");
    benchmark::DoNotOptimize(d);
    zokxDestroy(d);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(file.size()));
  zokxChunkTypeManager::Destroy();
}
BENCHMARK(BM_ParticleChunkLoad);

// A node standing for `particles` particles whose draw does a little work.
class WorkNode : public zokxParticleNode {
 public:
  explicit WorkNode(uint32_t particles) : particles_(particles) {}
  uint32_t Count() const override { return particles_; }
  int32_t Draw() override {
    float acc = 0.0f;
    for (uint32_t i = 0; i < particles_ * 16; ++i) acc += static_cast<float>(i) * 0.5f;
    benchmark::DoNotOptimize(acc);
    return 1;
  }

 private:
  uint32_t particles_;
};

// One deferred frame over a list of children of 10 particles each: the
// draw (the caller's own pass and the split into jobs), then the workers'
// drawing of the jobs between the frame start and the screen's end.
void BM_ParticleDeferredFrame(benchmark::State& state) {
  zokxParticleDrawPool& pool = zokxParticleDrawPool::Get();
  pool.StartDrawThreads(4, 128, 0);
  zokxParticleSetDeferred(true);
  zokxParticleNodeList list;
  const int64_t children = state.range(0) / 10;
  for (int64_t i = 0; i < children; ++i) list.AddChild(ZOKX_NEW WorkNode(10));
  for (auto _ : state) {
    pool.SetEnabled(1);
    list.Draw();
    pool.StartDeferredFrame();
    pool.EndScreen();
  }
  state.counters["particles"] = static_cast<double>(state.range(0));
  pool.Shutdown();
  pool.SetEnabled(1);
}
BENCHMARK(BM_ParticleDeferredFrame)->Arg(400)->Arg(4000)->Arg(40000)->UseRealTime();

// The effect's owner: its time moves one frame per update; every source
// follows one fixed object.
class BenchOwner : public zokxEffectInterface {
 public:
  int32_t GetFrame() const override { return frame; }
  int32_t GetEndFrame() const override { return 300000000; }
  void* FindObject(const zokxChunkKey&, const zokxChunkKey&) override { return &object; }
  int32_t frame = 0;
  zokxTransformNode object;
};

// One emitter bursting `count` billboard particles of a 4 x 4 texture at
// time 0, living for good, flying outwards slowly.
std::vector<uint8_t> BillboardEffectFile(uint32_t count) {
  testsupport::TgbinWriter w;
  testsupport::ZotTexture t;
  t.width = t.height = 4;
  t.format = 3;
  t.levels = testsupport::ZotLevels(0, 3, 4, 4, false, 1, 0x40);
  const uint32_t texture = w.LocalIndex(
      w.AddChunk("zokxChunkTexture", "spark",
                 testsupport::TextureChunkPayload(testsupport::ZotBigEndian(0, {t}), 0, 4, 4), 0, "t.tgbin"));
  const uint32_t locator = w.LocalIndex(w.AddReference("zokxChunkCoord", "locator"));
  testsupport::ParticlePayload p;
  p.emitters.emplace_back();
  p.emitters[0].params.U8(0, 1).F32(16, static_cast<float>(count)).U16(28, 30000).F32(36, 0.01f);
  testsupport::ParticlePayload::Resource r;
  r.reference = texture;
  r.kind = 3;
  p.resources.push_back(r);
  testsupport::ParticlePayload::Position pos;
  pos.reference = locator;
  p.positions.push_back(pos);
  p.timingTables.push_back({testsupport::ParticleSwitchStart(0)});
  w.AddChunk("zokxChunkParticle", "fx", p.Bytes(120), 120);
  return w.Write();
}

std::atomic<uint64_t> g_drawnBillboards{0};
void CountBillboards(const zokxParticleBillboard*, uint32_t count, uint32_t, uint32_t, float, float) {
  g_drawnBillboards.fetch_add(count);
}

void BM_ParticleRootFrame(benchmark::State& state) {
  const uint32_t count = static_cast<uint32_t>(state.range(0));
  zokxChunkTypeManager::Create();
  zokxChunkTypeManager::Get()->RegisterEngineTypes();
  zokxTextureIdManager::Create(16);
  const std::vector<uint8_t> file = BillboardEffectFile(count);
  zokxBinStreamMemory source(file.data(), static_cast<uint32_t>(file.size()));
  zokxTgbinParser parser;
  zokxTgbinDocument* d = parser.Parse(&source);
  auto* fx = d != nullptr ? static_cast<zokxChunkParticle*>(d->FindChunk(&zokxChunkTypeParticle, "fx")) : nullptr;
  // The file's own texture is held by no document the manager knows while
  // it loads; resolve it as a loaded document would.
  if (fx != nullptr && fx->GetResourceCount() == 1) {
    auto& e = const_cast<zokxParticleResourceEntry&>(fx->GetResources()[0]);
    if (e.kind == zokxParticleResourceEntry::kUnresolved && e.resource != nullptr) {
      e.resource = static_cast<zokxChunkMapEntry*>(e.resource)->GetChunk();
      e.kind = 3;
    }
  }

  zokxParticleDrawPool& pool = zokxParticleDrawPool::Get();
  pool.StartDrawThreads(4, 128, 0);
  zokxParticleRootManager* m = zokxParticleRootManager::GetInstance();
  m->Initialize();
  m->SetDeferred(1);
  zokxParticleRootManager::SetBillboardDrawer(&CountBillboards);
  BenchOwner owner;
  const int32_t id = m->CreateRoot(fx, &owner, nullptr);
  owner.frame += 50;
  m->UpdateRoot(id);  // the burst
  if (id < 0 || m->FindRoot(id) == nullptr || m->FindRoot(id)->Count() != count)
    state.SkipWithError("the root did not emit its particles");
  g_drawnBillboards.store(0);
  for (auto _ : state) {
    // Frame start: last frame's draw jobs go to the workers.
    pool.SetEnabled(1);
    pool.StartDeferredFrame();
    owner.frame += 50;
    m->UpdateRoot(id);
    m->DrawRoot(id);
    m->Draw();
    pool.EndScreen();
  }
  state.counters["time_per_particle"] = benchmark::Counter(
      static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["drawn_per_frame"] =
      static_cast<double>(g_drawnBillboards.load()) / static_cast<double>(state.iterations());
  m->Shutdown();
  zokxParticleRootManager::SetBillboardDrawer(nullptr);
  pool.Shutdown();
  pool.SetEnabled(1);
  zokxDestroy(d);
  zokxTextureIdManager::Destroy();
  zokxChunkTypeManager::Destroy();
}
BENCHMARK(BM_ParticleRootFrame)->Arg(10000)->UseRealTime();

}  // namespace
