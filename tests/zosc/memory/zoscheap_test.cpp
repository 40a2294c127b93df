#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>
#include <vector>

#include "memory/zoscheap.h"

namespace {

// A client block with room for the control record and a first block.
struct PoolBlock {
  explicit PoolBlock(size_t bytes) : storage(bytes / 8 + 8) {
    zoscHeapInit(storage.data(), bytes);
    heap = reinterpret_cast<zoscHeap*>(storage.data());
  }
  uint32_t FreeBytes() const {
    uint32_t free = 0;
    zoscHeapGetFreeBytes(heap, &free);
    return free;
  }
  std::vector<uint64_t> storage;
  zoscHeap* heap = nullptr;
};

uint64_t PayloadSizeOf(void* payload) {
  return reinterpret_cast<zoscHeapBlock*>(static_cast<uint8_t*>(payload) - kZoscHeapHeaderSize)->size;
}

TEST(ZoscHeap, FreshPoolHasOneBlockAfterTheControlRecord) {
  PoolBlock pool(1 << 20);
  const auto start = reinterpret_cast<uintptr_t>(pool.storage.data());
  const uintptr_t first = ((start + 63) & ~uintptr_t{63}) + kZoscHeapFirstBlockOffset;
  EXPECT_EQ(reinterpret_cast<uintptr_t>(pool.heap->initialBlock), first);
  EXPECT_EQ(pool.FreeBytes(), pool.heap->heapSize - 64);
}

TEST(ZoscHeap, OneByteTakesAGranuleAndSplitsTheInitialBlock) {
  PoolBlock pool(1 << 20);
  const uint32_t before = pool.FreeBytes();
  void* p = zoscHeapAllocate(pool.heap, 1);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 64, 0u);
  EXPECT_EQ(PayloadSizeOf(p), 64u);
  EXPECT_EQ(before - pool.FreeBytes(), 128u);
  zoscHeapRelease(pool.heap, p);
  EXPECT_EQ(pool.FreeBytes(), before);
}

TEST(ZoscHeap, RequestsRoundToTheirSecondLevelClass) {
  struct Case {
    const char* name;
    uint64_t request;
    uint64_t rounded;
  };
  const Case cases[] = {
      {"one byte", 1, 64},  {"a granule", 64, 64},           {"1000", 1000, 1024},  {"3000", 3000, 3008},
      {"5000", 5000, 5120}, {"just above 4096", 4097, 4224}, {"65 bytes", 65, 128}, {"just below 8192", 8190, 8192},
  };
  for (const Case& c : cases) {
    int f = -1;
    int s = -1;
    EXPECT_EQ(zoscHeapMapSearch(c.request, &f, &s), c.rounded) << c.name;
    PoolBlock pool(1 << 20);
    void* p = zoscHeapAllocate(pool.heap, c.request);
    ASSERT_NE(p, nullptr) << c.name;
    EXPECT_EQ(PayloadSizeOf(p), c.rounded) << c.name;
  }
}

TEST(ZoscHeap, SurplusIsSplitOffFrom128Bytes) {
  struct Case {
    const char* name;
    uint64_t surplus;
    bool split;
  };
  const Case cases[] = {{"64 bytes over", 64, false}, {"128 bytes over", 128, true}, {"256 bytes over", 256, true}};
  for (const Case& c : cases) {
    PoolBlock pool(1 << 20);
    // A free block of 1024 bytes with an in-use guard behind it.
    void* hole = zoscHeapAllocate(pool.heap, 1024);
    void* guard = zoscHeapAllocate(pool.heap, 64);
    ASSERT_NE(guard, nullptr);
    zoscHeapRelease(pool.heap, hole);
    const uint32_t before = pool.FreeBytes();
    void* p = zoscHeapAllocate(pool.heap, 1024 - c.surplus);
    ASSERT_EQ(p, hole) << c.name;
    EXPECT_EQ(PayloadSizeOf(p), c.split ? 1024 - c.surplus : 1024) << c.name;
    EXPECT_EQ(before - pool.FreeBytes(), c.split ? 1024 - c.surplus + 64 : 1024) << c.name;
  }
}

TEST(ZoscHeap, NeighboursReleasedInEitherOrderMergeIntoOneBlock) {
  for (bool firstThenSecond : {true, false}) {
    PoolBlock pool(1 << 20);
    const uint32_t fresh = pool.FreeBytes();
    void* a = zoscHeapAllocate(pool.heap, 256);
    void* b = zoscHeapAllocate(pool.heap, 512);
    void* guard = zoscHeapAllocate(pool.heap, 64);
    zoscHeapRelease(pool.heap, firstThenSecond ? a : b);
    zoscHeapRelease(pool.heap, firstThenSecond ? b : a);
    // One free block of 256 + 64 + 512 bytes now stands before the guard.
    auto* merged = reinterpret_cast<zoscHeapBlock*>(static_cast<uint8_t*>(a) - 64);
    EXPECT_EQ(merged->state, kZoscHeapBlockFree);
    EXPECT_EQ(merged->size, 256u + 64 + 512);
    EXPECT_EQ(merged->nextPhysical, reinterpret_cast<zoscHeapBlock*>(static_cast<uint8_t*>(guard) - 64));
    zoscHeapRelease(pool.heap, guard);
    EXPECT_EQ(pool.FreeBytes(), fresh);
    EXPECT_EQ(pool.heap->initialBlock->size, uint64_t{fresh});
  }
}

TEST(ZoscHeap, AlignedRequestsLandOnTheirAlignment) {
  struct Case {
    const char* name;
    size_t size;
    size_t alignment;
  };
  const Case cases[] = {
      {"100 at 4096", 100, 4096}, {"64 at 128", 64, 128}, {"5000 at 256", 5000, 256}, {"100 at 32 is plain", 100, 32}};
  for (const Case& c : cases) {
    PoolBlock pool(1 << 20);
    void* skew = zoscHeapAllocate(pool.heap, 64);  // moves the next payload off any large boundary
    ASSERT_NE(skew, nullptr);
    const uint32_t before = pool.FreeBytes();
    void* p = zoscHeapAllocateAligned(pool.heap, c.size, c.alignment);
    ASSERT_NE(p, nullptr) << c.name;
    EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % std::max<size_t>(c.alignment, 64), 0u) << c.name;
    EXPECT_GE(PayloadSizeOf(p), c.size) << c.name;
    zoscHeapRelease(pool.heap, p);
    EXPECT_EQ(pool.FreeBytes(), before) << c.name;
  }
}

TEST(ZoscHeap, RefusedRequestsAndReleases) {
  PoolBlock pool(1 << 16);
  const uint32_t fresh = pool.FreeBytes();
  EXPECT_EQ(zoscHeapAllocate(pool.heap, 0), nullptr);
  EXPECT_EQ(zoscHeapAllocate(pool.heap, 0xFFFFFFBE), nullptr);
  EXPECT_EQ(zoscHeapAllocate(pool.heap, 1 << 17), nullptr);  // larger than the pool
  EXPECT_EQ(zoscHeapAllocateAligned(pool.heap, 0, 4096), nullptr);
  void* p = zoscHeapAllocate(pool.heap, 100);
  uint64_t foreign[16] = {};
  zoscHeapRelease(pool.heap, nullptr);
  zoscHeapRelease(pool.heap, &foreign[8]);
  zoscHeapRelease(pool.heap, p);
  zoscHeapRelease(pool.heap, p);  // already free
  EXPECT_EQ(pool.FreeBytes(), fresh);
}

// A plain model of the pool's physical blocks: where the pool says it placed
// a request, the model carves the same block with the same split rule and
// merges the same neighbours, and its free bytes must match the counter.
class HeapModel {
 public:
  explicit HeapModel(uintptr_t first, uint64_t payload) { blocks_[first] = {payload, true}; }

  static uint64_t Round(uint64_t n) {
    uint64_t r = (n + 63) / 64 * 64;
    int h = 63;
    while (!(r >> h & 1)) --h;
    const uint64_t step = uint64_t{1} << (h - 5);
    return (r + step - 1) / step * step;
  }

  bool Fits(uint64_t request) const {
    for (const auto& [at, block] : blocks_) {
      if (block.free && block.size >= Round(request)) return true;
    }
    return false;
  }

  // Returns false when the pool's choice is not a free block large enough.
  bool Take(uintptr_t payload, uint64_t request) {
    auto it = blocks_.find(payload - 64);
    if (it == blocks_.end() || !it->second.free || it->second.size < Round(request)) return false;
    const uint64_t keep = Round(request);
    if (it->second.size >= keep + 128) {
      blocks_[payload + keep] = {it->second.size - keep - 64, true};
      it->second.size = keep;
    }
    it->second.free = false;
    return true;
  }

  void Give(uintptr_t payload) {
    auto it = blocks_.find(payload - 64);
    it->second.free = true;
    auto next = std::next(it);
    if (next != blocks_.end() && next->second.free) {
      it->second.size += 64 + next->second.size;
      blocks_.erase(next);
    }
    if (it != blocks_.begin()) {
      auto previous = std::prev(it);
      if (previous->second.free) {
        previous->second.size += 64 + it->second.size;
        blocks_.erase(it);
      }
    }
  }

  uint64_t FreeBytes() const {
    uint64_t total = 0;
    for (const auto& [at, block] : blocks_) total += block.free ? block.size : 0;
    return total;
  }

 private:
  struct Block {
    uint64_t size;
    bool free;
  };
  std::map<uintptr_t, Block> blocks_;
};

TEST(ZoscHeap, SeededSequenceMatchesAPlainModel) {
  PoolBlock pool(256 * 1024);
  HeapModel model(reinterpret_cast<uintptr_t>(pool.heap->initialBlock), pool.heap->initialBlock->size);
  std::mt19937 random(163);
  std::map<uintptr_t, uint64_t> live;  // payload -> requested bytes
  for (int step = 0; step < 4000; ++step) {
    const bool allocate = live.empty() || random() % 100 < 55;
    if (allocate) {
      const uint64_t request = 1 + random() % (random() % 4 == 0 ? 9000 : 700);
      void* p = zoscHeapAllocate(pool.heap, request);
      if (p == nullptr) {
        ASSERT_FALSE(model.Fits(request)) << "step " << step;
        continue;
      }
      const auto at = reinterpret_cast<uintptr_t>(p);
      ASSERT_TRUE(model.Take(at, request)) << "step " << step;
      auto after = live.lower_bound(at);
      if (after != live.end()) {
        ASSERT_LE(at + request, after->first) << "step " << step;
      }
      if (after != live.begin()) {
        auto before = std::prev(after);
        ASSERT_LE(before->first + before->second, at) << "step " << step;
      }
      live[at] = request;
      std::memset(p, step & 0xff, request);
    } else {
      auto it = live.begin();
      std::advance(it, random() % live.size());
      zoscHeapRelease(pool.heap, reinterpret_cast<void*>(it->first));
      model.Give(it->first);
      live.erase(it);
    }
    ASSERT_EQ(pool.FreeBytes(), model.FreeBytes()) << "step " << step;
  }
}

}  // namespace
