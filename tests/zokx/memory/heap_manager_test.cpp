#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <thread>
#include <vector>

#include "heap_table_fixture.h"
#include "memory/zokxmemoryblockstack.h"
#include "os/os.h"

namespace {

using HeapManager = HeapTableTest;

constexpr uint64_t kMiB = 1024 * 1024;

TEST_F(HeapManager, CreateGuardsLeaveTheTableUnchanged) {
  Manager()->CreateHeap(1, "First", kMiB, true);
  zokxMemoryBlock* first = Heap(1);
  ASSERT_NE(first, nullptr);

  struct Case {
    const char* name;
    int id;
  };
  const Case cases[] = {
      {"negative id", -1}, {"id equal to table size", kSlots}, {"id beyond table", kSlots + 3}, {"taken slot", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Manager()->CreateHeap(c.id, "General", kMiB, true);
    Manager()->CreateStackHeap(c.id, "Stack", 0);
    Manager()->CreateChildHeap(c.id, "Child", first);
    Manager()->CreateChildHeap(c.id, "Child", first, 5 * kMiB);
    EXPECT_EQ(Heap(c.id), c.id == 1 ? first : nullptr);
    Manager()->DestroyHeap(c.id == 1 ? -1 : c.id);  // nothing to destroy
  }
  EXPECT_EQ(Heap(1), first);
  EXPECT_EQ(first->GetId(), 1);
  EXPECT_STREQ(first->GetName(), "First");
  for (int id = 0; id < kSlots; ++id) {
    if (id != 1) {
      EXPECT_EQ(Heap(id), nullptr) << id;
    }
  }

  Manager()->DestroyHeap(1);
  EXPECT_EQ(Heap(1), nullptr);
  Manager()->CreateHeap(1, "Again", kMiB, true);  // the slot is free again
  EXPECT_NE(Heap(1), nullptr);
}

TEST_F(HeapManager, TotalsCountGeneralHeapsOnceAndStackAsThreeMiB) {
  Manager()->CreateHeap(1, "App", 4 * kMiB, true);
  Manager()->CreateChildHeap(2, "->Ui", Heap(1), 2 * kMiB);
  Manager()->CreateStackHeap(3, "Stack", 0);
  Manager()->CreateHeap(4, "Parse", 2 * kMiB, true);
  EXPECT_EQ(Manager()->GetTotalSize(), 4 * kMiB + 3 * kMiB + 2 * kMiB);
  EXPECT_EQ(Manager()->GetTotalUsed(), 0u);
  ASSERT_NE(Heap(3)->Allocate(100, 0, true, "t", 1), nullptr);
  ASSERT_NE(Heap(1)->Allocate(100, 0, true, "t", 1), nullptr);
  EXPECT_EQ(Manager()->GetTotalUsed(), 112u);  // only stack heaps report use
}

TEST_F(HeapManager, TinyGeneralHeapStaysUncreated) {
  struct Case {
    uint64_t size;
    bool created;
  };
  const Case cases[] = {{0, false}, {64, false}, {992, false}, {993, true}, {4096, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    Manager()->CreateHeap(1, "Tiny", c.size, true);
    zokxMemoryBlock* heap = Heap(1);
    ASSERT_NE(heap, nullptr);  // an uncreated heap stays in its slot
    EXPECT_EQ(heap->GetId(), c.created ? 1 : -1);
    EXPECT_EQ(heap->GetBackingAllocator() != nullptr, c.created);
    void* block = heap->Allocate(8, 0, true, "t", 1);
    EXPECT_EQ(block != nullptr, c.created);
    EXPECT_EQ(heap->AllocateAligned(8, 64, 5, true, "t", 1) != nullptr, c.created);
    EXPECT_EQ(heap->AllocateZeroed(4, 2) != nullptr, c.created);
    if (!c.created) {
      EXPECT_EQ(heap->GetSize(), 0u);
      EXPECT_FALSE(heap->Free(block));
    }
    Manager()->DestroyHeap(1);
  }
}

TEST_F(HeapManager, RefusedPagesLeaveTheHeapUncreatedAndDestroyReturnsThem) {
  const size_t before = os::ReservedPageBytes();
  os::InjectReserveFailures(0, 1);
  Manager()->CreateHeap(1, "Refused", kMiB, true);
  os::InjectReserveFailures(0, 0);
  zokxMemoryBlock* refused = Heap(1);
  ASSERT_NE(refused, nullptr);
  EXPECT_EQ(refused->GetId(), -1);
  EXPECT_EQ(refused->GetSize(), 0u);
  EXPECT_EQ(refused->Allocate(16, 0, true, "t", 1), nullptr);
  EXPECT_EQ(os::ReservedPageBytes(), before);

  Manager()->CreateHeap(2, "Taken", kMiB, true);
  EXPECT_EQ(os::ReservedPageBytes(), before + kMiB);
  Manager()->DestroyHeap(2);
  EXPECT_EQ(os::ReservedPageBytes(), before);
}

TEST_F(HeapManager, GeneralHeapFreesOnlyItsOwnMemory) {
  Manager()->CreateHeap(1, "App", kMiB, true);
  zokxMemoryBlock* heap = Heap(1);
  auto* base = static_cast<char*>(heap->GetBase());
  ASSERT_NE(base, nullptr);
  EXPECT_EQ(heap->GetSize(), kMiB);

  void* block = heap->Allocate(64, 0, true, "t", 1);
  ASSERT_NE(block, nullptr);
  EXPECT_TRUE(heap->Contains(block));
  EXPECT_FALSE(heap->Contains(base + kMiB));  // just past the block
  EXPECT_FALSE(heap->Free(base + kMiB));
  EXPECT_FALSE(heap->Contains(base - 1));
  int onStack = 0;
  EXPECT_FALSE(heap->Free(&onStack));
  EXPECT_TRUE(heap->Free(block));
}

TEST_F(HeapManager, ChildAllocatesFromParentAndFreesThroughParentsBlock) {
  Manager()->CreateHeap(1, "App", kMiB, true);
  Manager()->CreateChildHeap(2, "->Ui", Heap(1), 5 * kMiB);
  zokxMemoryBlock* parent = Heap(1);
  zokxMemoryBlock* child = Heap(2);
  EXPECT_EQ(child->GetId(), 2);
  EXPECT_STREQ(child->GetName(), "->Ui");
  EXPECT_EQ(child->GetSize(), 0u);
  EXPECT_EQ(child->GetBackingAllocator(), nullptr);

  void* fromChild = child->Allocate(200, 0, true, "t", 1);
  void* fromParent = parent->Allocate(200, 0, true, "t", 1);
  ASSERT_NE(fromChild, nullptr);
  ASSERT_NE(fromParent, nullptr);
  EXPECT_TRUE(parent->Contains(fromChild));
  // Any address in the parent's block is the child's too.
  EXPECT_TRUE(child->Free(fromParent));
  EXPECT_TRUE(parent->Free(fromChild));
  int outside = 0;
  EXPECT_FALSE(child->Free(&outside));

  // Detached, the child allocates nothing.
  Manager()->CreateChildHeap(3, "Orphan", nullptr);
  EXPECT_EQ(Heap(3)->Allocate(16, 0, true, "t", 1), nullptr);
  EXPECT_EQ(Heap(3)->Reallocate(nullptr, 16), nullptr);
  child->Destroy();
  EXPECT_EQ(child->GetId(), -1);
  EXPECT_EQ(child->Allocate(16, 0, true, "t", 1), nullptr);

  // Destroying the parent detaches the children that still point at it.
  Manager()->CreateChildHeap(5, "->App", parent);
  Manager()->DestroyHeap(1);
  EXPECT_EQ(Heap(5)->GetId(), -1);
  EXPECT_EQ(Heap(5)->Allocate(16, 0, true, "t", 1), nullptr);
  EXPECT_FALSE(Heap(5)->Contains(fromChild));
}

TEST_F(HeapManager, GeneralHeapReallocateAndZeroed) {
  Manager()->CreateHeap(1, "App", kMiB, true);
  zokxMemoryBlock* heap = Heap(1);
  auto* bytes = static_cast<unsigned char*>(heap->AllocateZeroed(7, 9));
  ASSERT_NE(bytes, nullptr);
  for (int i = 0; i < 63; ++i) ASSERT_EQ(bytes[i], 0) << i;
  for (int i = 0; i < 63; ++i) bytes[i] = static_cast<unsigned char>(i);
  auto* grown = static_cast<unsigned char*>(heap->Reallocate(bytes, 5000));
  ASSERT_NE(grown, nullptr);
  for (int i = 0; i < 63; ++i) ASSERT_EQ(grown[i], i) << i;
  EXPECT_TRUE(heap->Free(grown));
  void* aligned = heap->AllocateAligned(100, 256, 5, true, "t", 1);
  ASSERT_NE(aligned, nullptr);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(aligned) % 256, 0u);
  EXPECT_TRUE(heap->Free(aligned));
}

TEST_F(HeapManager, StackHeapHandsOutThreeMiBInSixteenByteSteps) {
  Manager()->CreateStackHeap(1, "Stack", 0);
  zokxMemoryBlock* stack = Heap(1);
  ASSERT_EQ(stack->GetId(), 1);
  EXPECT_EQ(stack->GetSize(), kZokxStackHeapSize);

  const size_t steps = kZokxStackHeapSize / 16;
  std::vector<char*> first(steps);
  for (size_t i = 0; i < steps; ++i) {
    first[i] = static_cast<char*>(stack->Allocate(16, 0, true, "t", 1));
    ASSERT_NE(first[i], nullptr) << i;
    ASSERT_EQ(reinterpret_cast<uintptr_t>(first[i]) % 16, 0u);
    if (i > 0) {
      ASSERT_EQ(first[i], first[i - 1] + 16);
    }
  }
  EXPECT_EQ(stack->Allocate(16, 0, true, "t", 1), nullptr);
  EXPECT_EQ(stack->Allocate(1, 0, true, "t", 1), nullptr);
  EXPECT_EQ(stack->GetUsedSize(), kZokxStackHeapSize);
  EXPECT_EQ(stack->GetFreeSize(), 0u);
  EXPECT_TRUE(stack->Free(first[10]));  // held, but nothing comes back
  EXPECT_EQ(stack->Allocate(16, 0, true, "t", 1), nullptr);

  stack->Reset();
  EXPECT_EQ(stack->GetUsedSize(), 0u);
  for (size_t i = 0; i < steps; ++i) {
    ASSERT_EQ(stack->Allocate(16, 0, true, "t", 1), first[i]) << i;
  }
}

TEST_F(HeapManager, StackHeapRoundsRequestsToSixteenBytes) {
  Manager()->CreateStackHeap(1, "Stack", 0);
  zokxMemoryBlock* stack = Heap(1);
  struct Case {
    size_t request;
    uint64_t consumed;
  };
  const Case cases[] = {{0, 0}, {1, 16}, {15, 16}, {16, 16}, {17, 32}, {100, 112}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.request);
    stack->Reset();
    char* top = static_cast<char*>(stack->Allocate(0, 0, true, "t", 1));
    char* got = static_cast<char*>(stack->Allocate(c.request, 0, true, "t", 1));
    EXPECT_EQ(got, top);  // 0 bytes returns the current top
    EXPECT_EQ(stack->GetUsedSize(), c.consumed);
  }
  // Zeroed and aligned forms bump as well; reallocation is not offered.
  stack->Reset();
  EXPECT_NE(stack->AllocateZeroed(20, 4), nullptr);
  EXPECT_EQ(stack->GetUsedSize(), 32u);  // element size only
  EXPECT_NE(stack->AllocateAligned(1, 256, 5, true, "t", 1), nullptr);
  EXPECT_EQ(stack->GetUsedSize(), 48u);
  EXPECT_EQ(stack->Reallocate(nullptr, 16), nullptr);
  int outside = 0;
  EXPECT_FALSE(stack->Free(&outside));

  stack->Destroy();  // the id stays; nothing is handed out any more
  EXPECT_EQ(stack->GetId(), 1);
  EXPECT_EQ(stack->Allocate(16, 0, true, "t", 1), nullptr);
}

TEST_F(HeapManager, StackHeapThreadsNeverShareABlock) {
  Manager()->CreateStackHeap(1, "Stack", 0);
  zokxMemoryBlock* stack = Heap(1);
  constexpr int kThreads = 8;
  constexpr int kEach = 6000;
  std::vector<std::vector<char*>> got(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < kEach; ++i) {
        got[t].push_back(static_cast<char*>(stack->Allocate(48, 0, true, "t", 1)));
      }
    });
  }
  for (std::thread& t : threads) t.join();
  std::vector<char*> all;
  for (auto& g : got) all.insert(all.end(), g.begin(), g.end());
  std::sort(all.begin(), all.end());
  ASSERT_NE(all.front(), nullptr);
  for (size_t i = 1; i < all.size(); ++i) ASSERT_EQ(all[i], all[i - 1] + 48);
  EXPECT_EQ(stack->GetUsedSize(), uint64_t{kThreads} * kEach * 48);
}

// A block is released by the heap that made it whichever heap is current at
// the release (the next block of its size from that heap is the same
// memory); one made with no heap current goes back to the C runtime
// (LeakSanitizer reports it otherwise).
TEST_F(HeapManager, ABlockReleasedUnderAnotherHeapGoesBackToItsOwn) {
  Manager()->CreateHeap(1, "Made", kMiB, true);
  Manager()->CreateHeap(2, "Current", kMiB, true);
  struct Case {
    const char* name;
    int madeIn;   // 0: no heap current
    int freedIn;  // the heap current at the release
  };
  const Case cases[] = {
      {"made and released in one heap", 1, 1},
      {"released while another heap is current", 1, 2},
      {"made with no heap current, released under a heap", 0, 2},
      {"made in a heap, released with none current", 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.madeIn != 0) PushHeapId(c.madeIn);
    void* block = zokxNew(200, "t", 1);
    if (c.madeIn != 0) PopHeapId();
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(Heap(1)->Contains(block), c.madeIn == 1);
    if (c.freedIn != 0) PushHeapId(c.freedIn);
    zokxDelete(block);
    if (c.freedIn != 0) PopHeapId();
    if (c.madeIn == 0) continue;
    PushHeapId(c.madeIn);
    void* again = zokxNew(200, "t", 2);
    EXPECT_EQ(again, block) << "the block was not given back to its heap";
    zokxDelete(again);
    PopHeapId();
  }
}

}  // namespace
