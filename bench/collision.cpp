// One immediate collision pass over 64 boxes registered with the manager:
// all overlapping (2016 contacts, each delivered to both sides) and spread
// along a line (each box touching only its neighbours).
#include <benchmark/benchmark.h>

#include <vector>

#include "kxframework.h"
#include "math/kxboundingvolume.h"
#include "math/kxcollisionmanager.h"

namespace {

void CountHit(void* user, kxCollisionContact*) { ++*static_cast<int64_t*>(user); }

void RunPass(benchmark::State& state, float spacing) {
  kxCollisionManager manager;
  manager.Initialize(kxCollisionManagerParam{});
  kxCollisionManager* previous = kxFramework::Get().collision;
  kxFramework::Get().collision = &manager;
  int64_t hits = 0;
  kxCollisionGroupSet nine;
  nine.Set(9);
  std::vector<BVObb*> boxes;
  for (int i = 0; i < 64; ++i) {
    BVObb* box = kxNew<BVObb>(nullptr, &hits, &CountHit);
    box->ownerKind = Component::kOwnerPlayer;
    box->priority = 5;
    box->passBits = 1;
    box->SetGroup(nine);
    box->SetMask(nine);
    box->SetCenter(zokxVector3(spacing * static_cast<float>(i), 0.0f, 0.0f));
    box->SetHalfExtents(100.0f, 100.0f, 100.0f);
    box->Register();
    boxes.push_back(box);
  }
  for (auto _ : state) {
    manager.ExecutePass(1, 0);
    benchmark::ClobberMemory();
  }
  state.counters["deliveries/pass"] =
      benchmark::Counter(static_cast<double>(hits) / static_cast<double>(state.iterations()));
  for (BVObb* box : boxes) kxDelete(box);
  kxFramework::Get().collision = previous;
}

void BM_ImmediatePass64BoxesOverlapping(benchmark::State& state) { RunPass(state, 0.0f); }
BENCHMARK(BM_ImmediatePass64BoxesOverlapping);

void BM_ImmediatePass64BoxesInALine(benchmark::State& state) { RunPass(state, 150.0f); }
BENCHMARK(BM_ImmediatePass64BoxesInALine);

}  // namespace
