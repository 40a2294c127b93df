// The particle chunk's load, and one deferred frame of the particle draw
// workers: a list's draw split into jobs, then the four workers drawing
// them between the frame start and the screen's end.
#include <benchmark/benchmark.h>

#include <atomic>
#include <vector>

#include "memory/zokxmemory.h"
#include "particlechunkwriter.h"
#include "render/zokxchunkparticle.h"
#include "render/zokxparticledrawpool.h"
#include "render/zokxparticlenodelist.h"
#include "tgbin/zokxbinarystream.h"
#include "tgbin/zokxchunk.h"
#include "tgbin/zokxtgbindocument.h"
#include "tgbin/zokxtgbinparser.h"
#include "tgbinwriter.h"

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

}  // namespace
