#include "base/rxmemory.h"
#include "base/rxmemorypool.h"
#include "text/rxstring.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <random>
#include <set>
#include <thread>
#include <vector>

namespace {
bool IsAligned(const void* p, std::size_t alignment) { return reinterpret_cast<std::uintptr_t>(p) % alignment == 0; }

TEST(RxMemory, AlignmentIsNormalised) {
  struct Case {
    std::size_t requested;
    std::size_t used;
  };
  const Case cases[] = {
      {0, 16},   {1, 16},      {16, 16},     {24, 16},     {32, 32},
      {100, 64}, {4096, 4096}, {8191, 4096}, {8192, 8192}, {20000, 8192},
  };
  for (const Case& c : cases) EXPECT_EQ(rxNormalizeAlignment(c.requested), c.used) << "alignment " << c.requested;
}

TEST(RxMemory, AllocationHonoursTheNormalisedAlignment) {
  EXPECT_EQ(rxMemAlloc(0, 16), nullptr);
  for (std::size_t alignment : {std::size_t{0}, std::size_t{24}, std::size_t{100}, std::size_t{20000}}) {
    void* p = rxMemAlloc(40, alignment);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(IsAligned(p, rxNormalizeAlignment(alignment))) << "alignment " << alignment;
    rxMemFree(p);
  }
  rxMemFree(nullptr);
}

TEST(RxMemoryPool, SizeClassesAndBlockSizes) {
  struct Case {
    std::size_t request;
    int major, minor;
    std::size_t blockSize;
  };
  const Case cases[] = {
      {1, 0, 0, 39},      {31, 0, 0, 39},      {32, 0, 0, 39},       {40, 0, 1, 47},       {100, 1, 2, 111},
      {8191, 7, 3, 8191}, {8192, 8, 0, 10239}, {10239, 8, 0, 10239}, {20000, 8, 0, 20000},
  };
  rxMemoryPool pool;
  pool.Activate();
  for (const Case& c : cases) {
    const rxMemoryPool::SizeClass cls = rxMemoryPool::ClassOf(c.request);
    EXPECT_EQ(cls.major, c.major) << "request " << c.request;
    EXPECT_EQ(cls.minor, c.minor) << "request " << c.request;
    rxMemoryPool::AllocationInfo info{};
    void* p = pool.Allocate(c.request, 16, &info);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(info.size, c.blockSize) << "request " << c.request;
    EXPECT_EQ(info.sizeWithBookkeeping, c.blockSize + 32);
    EXPECT_TRUE(pool.Release(p));
  }
}

TEST(RxMemoryPool, FreedBlockIsReusedWhenItFits) {
  rxMemoryPool pool;
  pool.Activate();
  void* first = pool.Allocate(100, 16);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(pool.GetUsedBytes(), 111u);
  EXPECT_EQ(pool.GetCurrentBytes(), 143u);
  ASSERT_TRUE(pool.Release(first));
  EXPECT_EQ(pool.GetUsedBytes(), 0u);
  EXPECT_EQ(pool.GetCachedBytes(), 111u);
  EXPECT_EQ(pool.GetReservedBytes(), 111u);

  // A smaller request of a lower class searches upward and finds it too.
  void* again = pool.Allocate(100, 16);
  EXPECT_EQ(again, first);
  EXPECT_EQ(pool.GetCachedBytes(), 0u);
  ASSERT_TRUE(pool.Release(again));
  void* smaller = pool.Allocate(10, 16);
  EXPECT_EQ(smaller, first);
  ASSERT_TRUE(pool.Release(smaller));

  // A larger class never takes it; an 8192 alignment takes it only when the
  // address happens to fit.
  void* larger = pool.Allocate(200, 16);
  EXPECT_NE(larger, first);
  void* aligned = pool.Allocate(100, 8192);
  EXPECT_TRUE(IsAligned(aligned, 8192));
  EXPECT_EQ(aligned == first, IsAligned(first, 8192));
  // An alignment the pool does not know never matches a cached block.
  if (aligned != first) {
    void* odd = pool.Allocate(100, 48);
    EXPECT_NE(odd, first);
    pool.Release(odd);
  }
  pool.Release(larger);
  pool.Release(aligned);
}

TEST(RxMemoryPool, CountersTrackPeakAndForeignAddresses) {
  rxMemoryPool pool;
  pool.Activate();
  void* a = pool.Allocate(1, 16);
  void* b = pool.Allocate(20000, 16);
  EXPECT_EQ(pool.GetCurrentBytes(), (39u + 32u) + (20000u + 32u));
  pool.Release(b);
  pool.Release(a);
  EXPECT_EQ(pool.GetCurrentBytes(), 0u);
  EXPECT_EQ(pool.GetPeakBytes(), (39u + 32u) + (20000u + 32u));

  int onStack = 0;
  EXPECT_FALSE(pool.Release(&onStack));
  EXPECT_FALSE(pool.Release(a)) << "a cached block is not handed out";
}

TEST(RxMemoryPool, ReachingThePurgeLimitReleasesEveryCachedBlock) {
  rxMemoryPool pool(4096);
  pool.Activate();
  std::vector<void*> blocks;
  for (int i = 0; i < 8; ++i) blocks.push_back(pool.Allocate(400, 16));  // 447-byte blocks
  for (int i = 0; i < 7; ++i) ASSERT_TRUE(pool.Release(blocks[i]));
  EXPECT_EQ(pool.GetCachedBytes(), 7u * 447u);
  EXPECT_EQ(pool.GetReservedBytes(), 8u * 447u);
  // The eighth release brings used + cached to 3576 < 4096: still cached.
  ASSERT_TRUE(pool.Release(blocks[7]));
  EXPECT_EQ(pool.GetCachedBytes(), 8u * 447u);

  // Holding 10 blocks (4470 bytes) and releasing one crosses the limit.
  blocks.clear();
  for (int i = 0; i < 10; ++i) blocks.push_back(pool.Allocate(400, 16));
  EXPECT_EQ(pool.GetCachedBytes(), 0u);
  ASSERT_TRUE(pool.Release(blocks[0]));
  EXPECT_EQ(pool.GetCachedBytes(), 0u) << "every cached block was released";
  EXPECT_EQ(pool.GetUsedBytes(), 9u * 447u);
  for (int i = 1; i < 10; ++i) pool.Release(blocks[i]);
}

TEST(RxMemoryPool, InactivePoolHandsOutSystemBlocks) {
  rxMemoryPool pool;
  void* p = pool.Allocate(64, 16);
  ASSERT_NE(p, nullptr);
  EXPECT_FALSE(pool.Release(p));
  EXPECT_EQ(pool.GetUsedBytes(), 0u);
  rxSystemFree(p);

  // Blocks handed out before a deactivation go to the C runtime afterwards.
  pool.Activate();
  void* q = pool.Allocate(64, 16);
  pool.Deactivate();
  EXPECT_FALSE(pool.Release(q));
  rxSystemFree(q);
}

TEST(RxMemory, ContainersAllocateFromThePoolWhileItIsActive) {
  rxMemoryPool& pool = rxMemoryPool::GetInstance();
  pool.Activate();
  const std::uint64_t before = pool.GetUsedBytes();
  {
    rxString s("a string long enough to leave the inline buffer of the string");
    std::vector<int, rxAllocator<int>> v(100, 1);
    EXPECT_GT(pool.GetUsedBytes(), before + 400);
  }
  EXPECT_EQ(pool.GetUsedBytes(), before);
  pool.Deactivate();
}
// Releases in a scattered order remove entries from the middle of the address
// map's probe runs: every block must stay findable until it is released, and
// only once.
TEST(RxMemoryPool, ScatteredReleasesFindEveryBlockOnce) {
  rxMemoryPool pool;
  pool.Activate();
  std::vector<void*> blocks;
  for (std::size_t i = 0; i < 5000; ++i) blocks.push_back(pool.Allocate(16 + i % 3000, 16));
  std::mt19937 order(7);
  std::shuffle(blocks.begin(), blocks.end(), order);
  const std::size_t half = blocks.size() / 2;
  for (std::size_t i = 0; i < half; ++i) ASSERT_TRUE(pool.Release(blocks[i])) << i;
  for (std::size_t i = 0; i < half; ++i) EXPECT_FALSE(pool.Release(blocks[i])) << i;
  // New blocks take cached ones back in between.
  std::vector<void*> again;
  for (std::size_t i = 0; i < 1000; ++i) again.push_back(pool.Allocate(16 + (i * 7) % 3000, 16));
  for (std::size_t i = half; i < blocks.size(); ++i) ASSERT_TRUE(pool.Release(blocks[i])) << i;
  for (void* p : again) ASSERT_TRUE(pool.Release(p));
  EXPECT_EQ(pool.GetUsedBytes(), 0u);
}

TEST(RxMemoryPool, ManyBlocksFromSeveralThreadsKeepTheCountersExact) {
  rxMemoryPool pool;
  pool.Activate();
  // Enough live blocks to make the address map grow several times.
  std::vector<void*> held;
  std::set<void*> distinct;
  std::uint64_t expectedUsed = 0;
  for (std::size_t i = 0; i < 3000; ++i) {
    const std::size_t n = 1 + (i * 37) % 9000;
    rxMemoryPool::AllocationInfo info{};
    void* p = pool.Allocate(n, 16, &info);
    ASSERT_NE(p, nullptr);
    held.push_back(p);
    distinct.insert(p);
    expectedUsed += info.size;
  }
  EXPECT_EQ(distinct.size(), held.size());
  EXPECT_EQ(pool.GetUsedBytes(), expectedUsed);

  // Blocks allocated here are freed on other threads while those threads
  // allocate and free their own.
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&pool, &held, t] {
      for (std::size_t i = static_cast<std::size_t>(t); i < held.size(); i += 4) {
        void* own = pool.Allocate(64 + i % 500, 32);
        EXPECT_TRUE(pool.Release(held[i]));
        EXPECT_TRUE(pool.Release(own));
      }
    });
  }
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(pool.GetUsedBytes(), 0u);
  EXPECT_EQ(pool.GetCurrentBytes(), 0u);
  EXPECT_EQ(pool.GetReservedBytes(), pool.GetCachedBytes());
}
// Blocks one thread frees beyond its own share of the pool (1 MiB) go where
// the allocating thread finds them again, so a thread that frees what another
// allocates keeps the pool from growing while it runs.
TEST(RxMemoryPool, BlocksFreedOnAnotherThreadAreReused) {
  rxMemoryPool pool;
  pool.Activate();
  constexpr int kBlocks = 64;
  constexpr std::size_t kSize = 60000;
  constexpr int kRounds = 4;
  std::mutex lock;
  std::condition_variable changed;
  std::vector<void*> handed;  // blocks for the worker to free
  int freedRounds = 0;
  bool done = false;
  std::thread worker([&] {
    std::unique_lock<std::mutex> hold(lock);
    for (;;) {
      changed.wait(hold, [&] { return done || !handed.empty(); });
      if (handed.empty()) return;
      for (void* p : handed) EXPECT_TRUE(pool.Release(p));
      handed.clear();
      ++freedRounds;
      changed.notify_all();
    }
  });
  for (int round = 0; round < kRounds; ++round) {
    std::vector<void*> blocks;
    for (int i = 0; i < kBlocks; ++i) blocks.push_back(pool.Allocate(kSize, 16));
    std::unique_lock<std::mutex> hold(lock);
    handed = blocks;
    changed.notify_all();
    changed.wait(hold, [&] { return freedRounds == round + 1; });
  }
  EXPECT_EQ(pool.GetUsedBytes(), 0u);
  EXPECT_LE(pool.GetReservedBytes(), kBlocks * kSize + (1u << 20)) << "one round's blocks and the worker's share";
  {
    std::lock_guard<std::mutex> hold(lock);
    done = true;
    changed.notify_all();
  }
  worker.join();
  EXPECT_EQ(pool.GetReservedBytes(), pool.GetCachedBytes());
}

// Cached blocks remember where the pool keeps them; that place moves when the
// pool's bookkeeping grows and when a purge takes other blocks out. A block
// handed out again after such moves must still be released exactly once.
TEST(RxMemoryPool, CachedBlocksSurviveBookkeepingMoves) {
  rxMemoryPool pool;
  pool.Activate();
  std::vector<void*> small;
  for (int i = 0; i < 2000; ++i) small.push_back(pool.Allocate(40, 16));
  std::mt19937 order(11);
  std::shuffle(small.begin(), small.end(), order);
  for (std::size_t i = 0; i < small.size(); i += 2) ASSERT_TRUE(pool.Release(small[i]));

  // Blocks of another class make the bookkeeping grow under the cached ones.
  std::vector<void*> large;
  for (int i = 0; i < 4000; ++i) large.push_back(pool.Allocate(300, 16));
  // The cached small blocks come back, each handed out once.
  std::set<void*> reused;
  for (std::size_t i = 0; i < small.size(); i += 2) {
    void* p = pool.Allocate(40, 16);
    EXPECT_TRUE(reused.insert(p).second);
    small[i] = p;
  }
  // Release half of the large ones and purge: the cached entries leave the
  // bookkeeping between the ones still handed out.
  for (std::size_t i = 0; i < large.size(); i += 2) ASSERT_TRUE(pool.Release(large[i]));
  pool.Purge();
  EXPECT_EQ(pool.GetCachedBytes(), 0u);
  for (std::size_t i = 1; i < large.size(); i += 2) ASSERT_TRUE(pool.Release(large[i])) << i;
  for (void* p : small) ASSERT_TRUE(pool.Release(p));
  for (void* p : small) EXPECT_FALSE(pool.Release(p)) << "released twice";
  EXPECT_EQ(pool.GetUsedBytes(), 0u);
  EXPECT_EQ(pool.GetReservedBytes(), pool.GetCachedBytes());
}
}  // namespace
