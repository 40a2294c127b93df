// The render engine's block pool against the C runtime on the many small,
// short-lived allocations of command lists, strings and containers.
#include <benchmark/benchmark.h>

#include "base/rxmemory.h"
#include "base/rxmemorypool.h"

#include <cstdlib>
#include <vector>

namespace {
constexpr int kLive = 256;

// Sizes of a mixed small-block workload, from 8 bytes to 4 KiB.
std::size_t SizeAt(std::size_t i) { return 8 + (i * 2654435761u) % 4089; }

template <class Alloc, class Free>
void Churn(benchmark::State& state, Alloc alloc, Free release) {
  std::vector<void*> live(kLive, nullptr);
  std::size_t i = static_cast<std::size_t>(state.thread_index()) * 7919;
  for (auto _ : state) {
    void*& slot = live[i % kLive];
    release(slot);
    slot = alloc(SizeAt(i));
    benchmark::DoNotOptimize(slot);
    ++i;
  }
  for (void* p : live) release(p);
  state.SetItemsProcessed(state.iterations());
}

void BM_RxPool(benchmark::State& state) {
  if (state.thread_index() == 0) rxMemoryPool::GetInstance().Activate();
  Churn(
      state, [](std::size_t n) { return rxMemAlloc(n, 16); }, [](void* p) { rxMemFree(p); });
}

void BM_Malloc(benchmark::State& state) {
  Churn(
      state, [](std::size_t n) { return std::malloc(n); }, [](void* p) { std::free(p); });
}
}  // namespace

BENCHMARK(BM_RxPool)->Threads(1)->Threads(2)->Threads(4);
BENCHMARK(BM_Malloc)->Threads(1)->Threads(2)->Threads(4);
