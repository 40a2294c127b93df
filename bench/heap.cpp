// Heap allocator against the C runtime's malloc on a mixed small-block
// workload: random sizes of 8-512 bytes, allocations and releases mixed over a
// working set of a few thousand blocks. Single-threaded and with 4 threads,
// each thread with its own working set on the same (locked) heap.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <random>
#include <vector>

#include "memory/zokxmemoryblock.h"
#include "memory/zokxmemoryblockmanager.h"
#include "memory/zokxmspace.h"

namespace {

constexpr size_t kWorkingSet = 4096;
constexpr size_t kSteps = 1 << 16;

struct Step {
  uint32_t slot;
  uint32_t size;
};

// The same pseudo-random script for every allocator.
const std::vector<Step>& Script(unsigned seed) {
  thread_local std::vector<Step> script;
  thread_local unsigned scriptSeed = ~0u;
  if (scriptSeed != seed) {
    std::mt19937 rng(seed);
    script.resize(kSteps);
    for (Step& s : script) {
      s.slot = static_cast<uint32_t>(rng() % kWorkingSet);
      s.size = 8 + static_cast<uint32_t>(rng() % 505);
    }
    scriptSeed = seed;
  }
  return script;
}

zokxMemoryBlock* SharedHeap() {
  static zokxMemoryBlock* heap = [] {
    zokxMemoryBlockManager* manager = GetMemoryBlockManager();
    manager->SetHeapCount(2);
    manager->CreateHeap(1, "Bench", 256ull << 20, true);
    return manager->GetHeap(1);
  }();
  return heap;
}

struct MallocAlloc {
  static void* Alloc(size_t n) { return std::malloc(n); }
  static void Free(void* p) { std::free(p); }
};

struct HeapAlloc {
  static void* Alloc(size_t n) { return SharedHeap()->Allocate(n, 0, true, __FILE__, __LINE__); }
  static void Free(void* p) { SharedHeap()->Free(p); }
};

// The mspace alone, without the heap object in front of it.
struct MspaceAlloc {
  static void* Alloc(size_t n) { return zokxMspaceMalloc(SharedHeap()->GetBackingAllocator(), n); }
  static void Free(void* p) { zokxMspaceFree(SharedHeap()->GetBackingAllocator(), p); }
};

// Each step frees the block in its slot when there is one, else allocates a
// new block there and touches it: about half the steps allocate, half free.
template <class A>
void MixedSmallBlocks(benchmark::State& state) {
  SharedHeap();
  const std::vector<Step>& script = Script(1234u + static_cast<unsigned>(state.thread_index()));
  std::vector<void*> slots(kWorkingSet, nullptr);
  // Warm up to a half-full working set.
  for (size_t i = 0; i < kWorkingSet; i += 2) slots[i] = A::Alloc(64);
  size_t step = 0;
  for (auto _ : state) {
    const Step& s = script[step];
    step = (step + 1) & (kSteps - 1);
    void*& slot = slots[s.slot];
    if (slot != nullptr) {
      A::Free(slot);
      slot = nullptr;
    } else {
      slot = A::Alloc(s.size);
      static_cast<char*>(slot)[0] = 1;
    }
    void* seen = slot;
    benchmark::DoNotOptimize(seen);
  }
  for (void* p : slots) {
    if (p != nullptr) A::Free(p);
  }
  state.SetItemsProcessed(state.iterations());
}

BENCHMARK_TEMPLATE(MixedSmallBlocks, MallocAlloc)->Name("Malloc/mixed_8_512")->Threads(1)->Threads(4);
BENCHMARK_TEMPLATE(MixedSmallBlocks, HeapAlloc)->Name("Heap/mixed_8_512")->Threads(1)->Threads(4);
BENCHMARK_TEMPLATE(MixedSmallBlocks, MspaceAlloc)->Name("Mspace/mixed_8_512")->Threads(1)->Threads(4);

}  // namespace
