#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <future>
#include <memory>
#include <random>
#include <thread>
#include <vector>

#include "memory/zokxmspace.h"

namespace {

// A caller's block with an mspace in it.
class MspaceArena {
 public:
  MspaceArena(size_t size, bool locked) : bytes_(size) { msp_ = zokxMspaceCreate(bytes_.data(), size, locked); }
  ~MspaceArena() {
    if (msp_ != nullptr) zokxMspaceDestroy(msp_);
  }
  zokxMspace* get() const { return msp_; }

 private:
  std::vector<unsigned char> bytes_;
  zokxMspace* msp_;
};

bool IsWhole(zokxMspace* msp) {
  const zokxMspaceStats st = zokxMspaceInspect(msp);
  return st.consistent && st.freeBlocks == 1 && st.usedBlocks == 0 && st.largestFree == st.capacity;
}

TEST(Mspace, CreationNeedsMoreThan992Bytes) {
  std::vector<unsigned char> bytes(4096);
  struct Case {
    size_t size;
    size_t offset;  // misaligned bases are accepted
    bool created;
  };
  const Case cases[] = {{0, 0, false},  {16, 0, false}, {992, 0, false},
                        {993, 0, true}, {993, 3, true}, {4096, 0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.size << "+" << c.offset);
    zokxMspace* msp = zokxMspaceCreate(bytes.data() + c.offset, c.size, true);
    EXPECT_EQ(msp != nullptr, c.created);
    if (msp == nullptr) continue;
    EXPECT_EQ(zokxMspaceSystemBytes(msp), c.size);
    EXPECT_TRUE(IsWhole(msp));
    void* p = zokxMspaceMalloc(msp, 100);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 16, 0u);
    EXPECT_GE(p, static_cast<void*>(bytes.data() + c.offset));
    EXPECT_LE(static_cast<unsigned char*>(p) + 100, bytes.data() + c.offset + c.size);
    zokxMspaceFree(msp, p);
    EXPECT_TRUE(IsWhole(msp));
    EXPECT_EQ(zokxMspaceDestroy(msp), 0u);
  }
  EXPECT_EQ(zokxMspaceCreate(nullptr, 4096, true), nullptr);
}

TEST(Mspace, EdgeRequests) {
  MspaceArena arena(64 * 1024, false);
  zokxMspace* msp = arena.get();
  ASSERT_NE(msp, nullptr);
  const size_t capacity = zokxMspaceInspect(msp).capacity;

  void* a = zokxMspaceMalloc(msp, 0);
  void* b = zokxMspaceMalloc(msp, 0);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(a, b);
  EXPECT_GE(zokxMspaceUsableSize(a), 1u);
  zokxMspaceFree(msp, a);
  zokxMspaceFree(msp, b);
  zokxMspaceFree(msp, nullptr);

  EXPECT_EQ(zokxMspaceMalloc(msp, capacity + 1), nullptr);
  EXPECT_EQ(zokxMspaceMalloc(msp, SIZE_MAX), nullptr);
  EXPECT_EQ(zokxMspaceCalloc(msp, SIZE_MAX / 2, 4), nullptr);  // count * size overflows
  EXPECT_EQ(zokxMspaceMemalign(msp, 48, 10), nullptr);         // not a power of two
  EXPECT_EQ(zokxMspaceMemalign(msp, 16, SIZE_MAX), nullptr);

  // The whole capacity in one block, then nothing more.
  void* all = zokxMspaceMalloc(msp, capacity);
  ASSERT_NE(all, nullptr);
  EXPECT_EQ(zokxMspaceMalloc(msp, 1), nullptr);
  zokxMspaceFree(msp, all);

  // Alignment below 16 is raised to 16; large alignments are honoured.
  for (size_t alignment : {size_t{1}, size_t{8}, size_t{32}, size_t{256}, size_t{4096}}) {
    SCOPED_TRACE(alignment);
    void* p = zokxMspaceMemalign(msp, alignment, 40);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % std::max<size_t>(16, alignment), 0u);
    zokxMspaceFree(msp, p);
  }

  // Realloc: null allocates, 0 releases, a failed growth keeps the block.
  auto* r = static_cast<unsigned char*>(zokxMspaceRealloc(msp, nullptr, 64));
  ASSERT_NE(r, nullptr);
  std::memset(r, 0x5A, 64);
  EXPECT_EQ(zokxMspaceRealloc(msp, r, capacity * 2), nullptr);
  for (int i = 0; i < 64; ++i) ASSERT_EQ(r[i], 0x5A);
  EXPECT_EQ(zokxMspaceRealloc(msp, r, 0), nullptr);
  EXPECT_TRUE(IsWhole(msp));
}

TEST(Mspace, ReallocGrowsInPlaceIntoFreeNeighbourElseMoves) {
  MspaceArena arena(64 * 1024, false);  // unlocked: blocks are laid out in order
  zokxMspace* msp = arena.get();
  auto* p = static_cast<unsigned char*>(zokxMspaceMalloc(msp, 100));
  auto* q = static_cast<unsigned char*>(zokxMspaceMalloc(msp, 100));
  void* gap = zokxMspaceMalloc(msp, 1000);
  void* end = zokxMspaceMalloc(msp, 100);
  for (int i = 0; i < 100; ++i) p[i] = q[i] = static_cast<unsigned char>(i);
  zokxMspaceFree(msp, gap);
  // q is followed by the free gap: it grows where it is, and shrinks there.
  EXPECT_EQ(zokxMspaceRealloc(msp, q, 600), q);
  for (int i = 0; i < 100; ++i) ASSERT_EQ(q[i], i);
  EXPECT_EQ(zokxMspaceRealloc(msp, q, 20), q);
  // p is followed by q: it must move, keeping its contents.
  auto* moved = static_cast<unsigned char*>(zokxMspaceRealloc(msp, p, 600));
  ASSERT_NE(moved, nullptr);
  EXPECT_NE(moved, p);
  for (int i = 0; i < 100; ++i) ASSERT_EQ(moved[i], i);
  EXPECT_TRUE(zokxMspaceInspect(msp).consistent);
  zokxMspaceFree(msp, moved);
  zokxMspaceFree(msp, q);
  zokxMspaceFree(msp, end);
  EXPECT_TRUE(IsWhole(msp));
}

TEST(Mspace, SmallBlocksHeldForReuseStillServeLargeRequests) {
  MspaceArena arena(64 * 1024, true);
  zokxMspace* msp = arena.get();
  const size_t capacity = zokxMspaceInspect(msp).capacity;
  std::vector<void*> small;
  for (int i = 0; i < 200; ++i) small.push_back(zokxMspaceMalloc(msp, 8 + (i * 37) % 500));
  for (void* p : small) zokxMspaceFree(msp, p);
  // Every small block released above must be available to one big request.
  void* all = zokxMspaceMalloc(msp, capacity);
  ASSERT_NE(all, nullptr);
  zokxMspaceFree(msp, all);
  EXPECT_TRUE(IsWhole(msp));
}

TEST(Mspace, ANewMspaceAtTheSameAddressStartsClean) {
  std::vector<unsigned char> bytes(64 * 1024);
  zokxMspace* first = zokxMspaceCreate(bytes.data(), bytes.size(), true);
  for (int i = 0; i < 50; ++i) zokxMspaceFree(first, zokxMspaceMalloc(first, 64));
  zokxMspaceDestroy(first);
  std::memset(bytes.data(), 0xEE, bytes.size());

  zokxMspace* second = zokxMspaceCreate(bytes.data(), bytes.size(), true);
  ASSERT_EQ(second, first);
  EXPECT_TRUE(IsWhole(second));
  auto* p = static_cast<unsigned char*>(zokxMspaceMalloc(second, 64));
  ASSERT_NE(p, nullptr);
  std::memset(p, 1, 64);
  zokxMspaceFree(second, p);
  EXPECT_TRUE(IsWhole(second));
  zokxMspaceDestroy(second);
}

TEST(Mspace, AThreadEndingAfterItsMspaceWasDestroyedLeavesTheMemoryAlone) {
  auto bytes = std::make_unique<std::vector<unsigned char>>(64 * 1024);
  zokxMspace* msp = zokxMspaceCreate(bytes->data(), bytes->size(), true);
  std::promise<void> used;
  std::promise<void> destroyed;
  std::thread worker([&] {
    for (int i = 0; i < 20; ++i) zokxMspaceFree(msp, zokxMspaceMalloc(msp, 100));
    used.set_value();
    destroyed.get_future().wait();
  });  // on exit the worker must not touch the freed block
  used.get_future().wait();
  zokxMspaceDestroy(msp);
  bytes.reset();
  destroyed.set_value();
  worker.join();
}

struct LiveBlock {
  unsigned char* p;
  size_t size;
  unsigned char tag;
};

void Fill(const LiveBlock& b) { std::memset(b.p, b.tag, b.size); }

bool Intact(const LiveBlock& b) {
  for (size_t i = 0; i < b.size; ++i) {
    if (b.p[i] != b.tag) return false;
  }
  return true;
}

// One thread's share of the stress run: random sizes, every operation, and a
// check of every block's contents before it is touched again. Another thread
// writing into one of these blocks (an overlap) shows up as a changed byte.
void Churn(zokxMspace* msp, unsigned seed, int ops, std::vector<LiveBlock>& live, int& errors) {
  std::mt19937 rng(seed);
  auto size = [&] {
    const unsigned r = rng() % 100;
    if (r < 70) return size_t{1} + rng() % 256;
    if (r < 95) return size_t{1} + rng() % 4096;
    return size_t{1} + rng() % 65536;
  };
  unsigned char tag = static_cast<unsigned char>(seed * 16);
  for (int op = 0; op < ops; ++op) {
    const unsigned what = rng() % 100;
    if (live.size() > 150 || (what < 35 && !live.empty())) {
      const size_t i = rng() % live.size();
      if (!Intact(live[i])) ++errors;
      zokxMspaceFree(msp, live[i].p);
      live[i] = live.back();
      live.pop_back();
      continue;
    }
    if (what < 50 && !live.empty()) {
      LiveBlock& b = live[rng() % live.size()];
      if (!Intact(b)) ++errors;
      const size_t n = size();
      auto* q = static_cast<unsigned char*>(zokxMspaceRealloc(msp, b.p, n));
      if (q == nullptr) continue;  // exhausted: the old block stays
      const size_t kept = std::min(n, b.size);
      for (size_t k = 0; k < kept; ++k) {
        if (q[k] != b.tag) {
          ++errors;
          break;
        }
      }
      b = {q, n, ++tag};
      if (zokxMspaceUsableSize(q) < n) ++errors;
      Fill(b);
      continue;
    }
    const size_t n = size();
    unsigned char* p = nullptr;
    if (what < 65) {
      p = static_cast<unsigned char*>(zokxMspaceCalloc(msp, n, 1));
      for (size_t k = 0; p != nullptr && k < n; ++k) {
        if (p[k] != 0) {
          ++errors;
          break;
        }
      }
    } else if (what < 80) {
      const size_t alignment = size_t{32} << (rng() % 8);
      p = static_cast<unsigned char*>(zokxMspaceMemalign(msp, alignment, n));
      if (p != nullptr && reinterpret_cast<uintptr_t>(p) % alignment != 0) ++errors;
    } else {
      p = static_cast<unsigned char*>(zokxMspaceMalloc(msp, n));
    }
    if (p == nullptr) continue;
    if (reinterpret_cast<uintptr_t>(p) % 16 != 0 || zokxMspaceUsableSize(p) < n) ++errors;
    live.push_back({p, n, ++tag});
    Fill(live.back());
  }
}

TEST(Mspace, ThreadsSharingALockedMspaceNeverOverlap) {
  constexpr size_t kBytes = 8 * 1024 * 1024;
  constexpr int kThreads = 6;
  constexpr int kOps = 12000;
  MspaceArena arena(kBytes, true);
  zokxMspace* msp = arena.get();
  ASSERT_NE(msp, nullptr);
  const size_t capacity = zokxMspaceInspect(msp).capacity;

  std::vector<std::vector<LiveBlock>> live(kThreads);
  std::vector<int> errors(kThreads, 0);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back(Churn, msp, 1000u + t, kOps, std::ref(live[t]), std::ref(errors[t]));
  }
  for (std::thread& t : threads) t.join();
  for (int t = 0; t < kThreads; ++t) EXPECT_EQ(errors[t], 0) << "thread " << t;

  // Every block still live lies inside the block and apart from the others.
  std::vector<LiveBlock> all;
  for (auto& l : live) all.insert(all.end(), l.begin(), l.end());
  std::sort(all.begin(), all.end(), [](const LiveBlock& a, const LiveBlock& b) { return a.p < b.p; });
  for (size_t i = 0; i < all.size(); ++i) {
    EXPECT_TRUE(Intact(all[i]));
    if (i + 1 < all.size()) {
      ASSERT_LE(all[i].p + zokxMspaceUsableSize(all[i].p), all[i + 1].p);
    }
  }
  zokxMspaceStats st = zokxMspaceInspect(msp);
  EXPECT_TRUE(st.consistent);
  EXPECT_EQ(st.usedBlocks, all.size());

  for (const LiveBlock& b : all) zokxMspaceFree(msp, b.p);
  st = zokxMspaceInspect(msp);
  EXPECT_TRUE(st.consistent);
  EXPECT_EQ(st.freeBlocks, 1u);
  EXPECT_EQ(st.largestFree, capacity);
}

TEST(Mspace, SingleThreadChurnKeepsChainAndListsConsistent) {
  MspaceArena arena(512 * 1024, false);  // small enough to run out often
  zokxMspace* msp = arena.get();
  std::vector<LiveBlock> live;
  int errors = 0;
  for (int round = 0; round < 20; ++round) {
    Churn(msp, 77u + round, 1500, live, errors);
    ASSERT_TRUE(zokxMspaceInspect(msp).consistent) << round;
  }
  EXPECT_EQ(errors, 0);
  for (const LiveBlock& b : live) zokxMspaceFree(msp, b.p);
  EXPECT_TRUE(IsWhole(msp));
}

}  // namespace
