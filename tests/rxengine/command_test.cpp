#include "command/rxdrawcommand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

// A command that appends its tag to a shared trace when it executes.
struct TraceCommand final : rxDrawCommand {
  TraceCommand(std::vector<int>* trace, int tag) : trace(trace), tag(tag) {}
  const char* GetClassName() const override { return "rxDrawCommand_Trace"; }
  const char* GetName() const override { return "Trace"; }
  void Execute() override { trace->push_back(tag); }
  std::vector<int>* trace;
  int tag;
};

struct Frame {
  rxCommandListPool pool{4096};
  std::vector<int> trace;
  rxCommandMerger merger;

  TraceCommand* add(rxCommandList* l, uint64_t key, int tag) { return l->New<TraceCommand>(key, &trace, tag); }
  std::vector<int> run() {
    merger.Clear();
    for (size_t i = 0; i < pool.ListCount(); ++i) {
      pool.List(i)->SortByKey();
      merger.Merge(*pool.List(i));
    }
    merger.ExecuteAll();
    return trace;
  }
};

TEST(CommandList, KeysFiveThreeFiveGiveThreeRunsSortedStably) {
  Frame f;
  rxCommandList* l = f.pool.AcquireList();
  f.add(l, 5, 1);
  f.add(l, 3, 2);
  f.add(l, 5, 3);
  EXPECT_EQ(l->NodeCount(), 3u);
  EXPECT_FALSE(l->IsSorted());
  EXPECT_EQ(f.run(), (std::vector<int>{2, 1, 3}));
  EXPECT_TRUE(l->IsSorted());
}

TEST(CommandList, SameKeysInARowChainIntoOneRun) {
  Frame f;
  rxCommandList* l = f.pool.AcquireList();
  TraceCommand* head = f.add(l, 9, 1);
  f.add(l, 9, 2);
  f.add(l, 9, 3);
  f.add(l, 4, 4);
  EXPECT_EQ(l->NodeCount(), 2u);
  EXPECT_EQ(head->tail->next, nullptr);
  EXPECT_EQ(static_cast<TraceCommand*>(head->tail)->tag, 3);
  EXPECT_EQ(f.run(), (std::vector<int>{4, 1, 2, 3}));
  EXPECT_EQ(f.merger.Size(), 2u);
}

TEST(CommandList, EqualKeysAcrossListsKeepListOrder) {
  Frame f;
  rxCommandList* first = f.pool.AcquireList();
  rxCommandList* second = f.pool.AcquireList();
  rxCommandList* empty = f.pool.AcquireList();
  (void)empty;
  f.add(second, 7, 20);
  f.add(first, 7, 10);
  f.add(second, 2, 21);
  f.add(first, 9, 11);
  EXPECT_EQ(f.run(), (std::vector<int>{21, 10, 20, 11}));
}

// Many lists of random keys execute in the order of a stable sort by
// (key, list acquired, append order).
TEST(CommandList, MergedOrderMatchesStableSortOfAllCommands) {
  Frame f;
  std::mt19937 rng(7);
  struct Rec {
    uint64_t key;
    int tag;
  };
  std::vector<Rec> all;
  int tag = 0;
  for (int li = 0; li < 5; ++li) {
    rxCommandList* l = f.pool.AcquireList();
    int n = int(rng() % 40);
    for (int i = 0; i < n; ++i) {
      uint64_t key = (uint64_t(rng() % 6) << 35) | (rng() % 2 ? 1ull << 63 : 0);
      f.add(l, key, tag);
      all.push_back({key, tag++});
    }
  }
  std::stable_sort(all.begin(), all.end(), [](const Rec& a, const Rec& b) { return a.key < b.key; });
  std::vector<int> want;
  for (auto& r : all) want.push_back(r.tag);
  EXPECT_EQ(f.run(), want);
}

TEST(CommandList, PoolResetReusesAllocatorsAndDestroysRunHeads) {
  static int destroyed = 0;
  struct Counted final : rxDrawCommand {
    ~Counted() override { ++destroyed; }
    const char* GetClassName() const override { return "rxDrawCommand_Counted"; }
    const char* GetName() const override { return "Counted"; }
    void Execute() override {}
  };
  rxCommandListPool pool(1024);
  for (int frame = 0; frame < 3; ++frame) {
    destroyed = 0;
    rxCommandList* a = pool.AcquireList();
    rxCommandList* b = pool.AcquireList();
    for (int i = 0; i < 200; ++i) a->New<Counted>(uint64_t(i));  // grows a's chain
    b->New<Counted>(1);
    EXPECT_EQ(pool.ListCount(), 2u);
    pool.Reset();
    EXPECT_EQ(destroyed, 201);
    EXPECT_EQ(pool.ListCount(), 0u);
    EXPECT_EQ(pool.AllocatorCount(), 2u) << "frame " << frame;
  }
}

TEST(CommandAllocator, ZeroBytesNewBlocksAndOversizedRequests) {
  rxCommandAllocator a(1000);  // rounded up to 1008
  EXPECT_EQ(a.BlockSize(), 1008u);
  EXPECT_EQ(a.Alloc(0), nullptr);
  uint8_t* p = static_cast<uint8_t*>(a.Alloc(1000));
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 16, 0u);
  // Does not fit behind the offset: a new block.
  uint8_t* q = static_cast<uint8_t*>(a.Alloc(100));
  EXPECT_EQ(a.BlockCount(), 2u);
  // Larger than a block: a block of its own, written end to end.
  uint8_t* big = static_cast<uint8_t*>(a.Alloc(5000));
  ASSERT_NE(big, nullptr);
  std::fill(big, big + 5000, 0xAB);
  EXPECT_EQ(a.BlockCount(), 3u);
  uint8_t* after = static_cast<uint8_t*>(a.Alloc(16));
  ASSERT_NE(after, nullptr);
  EXPECT_EQ(a.BlockCount(), 4u);
  std::fill(q, q + 100, 1);
  std::fill(after, after + 16, 2);
  EXPECT_EQ(big[4999], 0xAB);
  // After a rewind the same chain serves the same requests.
  a.Rewind();
  EXPECT_EQ(a.BytesHandedOut(), 0u);
  EXPECT_EQ(a.Alloc(1000), p);
  EXPECT_EQ(a.Alloc(100), q);
  EXPECT_EQ(a.Alloc(5000), big);
  EXPECT_EQ(a.BlockCount(), 4u);
}

TEST(CommandList, PayloadComesFromTheListAndEmptyListMergesToNothing) {
  Frame f;
  rxCommandList* l = f.pool.AcquireList();
  TraceCommand* c = f.add(l, 1, 1);
  EXPECT_EQ(c->AllocPayload(0), nullptr);
  void* p = c->AllocPayload(64);
  EXPECT_NE(p, nullptr);
  rxCommandList* empty = f.pool.AcquireList();
  f.merger.Merge(*empty);
  EXPECT_EQ(f.merger.Size(), 0u);
}

}  // namespace

#include "draw/rxbridgecommands.h"
#include "compute/rxcomputecontext.h"

namespace {

// A compute context that counts what the wrapping command forwards.
struct CountingContext : rxComputeContext {
  void Execute() override { calls.push_back("execute"); }
  void Reserved0() override { calls.push_back("reserved0"); }
  void Reserved1() override { calls.push_back("reserved1"); }
  std::vector<std::string> calls;
};

TEST(ComputeContextCommand, ForwardsToTheWrappedContext) {
  CountingContext context;
  rxDrawCommand_ComputeContext c(&context);
  EXPECT_EQ(c.key, 0x40000000FFFFFFFFull);  // built on the stack, never queued
  EXPECT_EQ(c.kind, 0u);
  EXPECT_STREQ(c.GetClassName(), "rxDrawCommand_ComputeContext");
  c.Execute();
  c.Reserved0();
  c.Reserved1();
  EXPECT_EQ(context.calls, (std::vector<std::string>{"execute", "reserved0", "reserved1"}));
  rxDrawCommand_ComputeContext empty;
  empty.Execute();  // without a context nothing happens
}

}  // namespace
