#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "heap_table_fixture.h"

namespace {

using TaggedAllocation = HeapTableTest;

constexpr uint64_t kMiB = 1024 * 1024;

TEST_F(TaggedAllocation, AllocationsLandInThePushedHeap) {
  Manager()->CreateHeap(1, "A", kMiB, true);
  Manager()->CreateHeap(2, "B", kMiB, true);
  Manager()->CreateStackHeap(3, "Stack", 0);
  Manager()->CreateChildHeap(4, "->A", Heap(1));

  struct Case {
    const char* name;
    void* (*alloc)();
  };
  const Case cases[] = {
      {"zokxNew", [] { return zokxNew(24, __FILE__, __LINE__); }},
      {"zokxNewArray", [] { return zokxNewArray(24, __FILE__, __LINE__); }},
      {"zokxMemAlloc", [] { return zokxMemAlloc(24, 4, __FILE__, __LINE__); }},
      {"zokxMemAllocKind4", [] { return zokxMemAllocKind4(24, __FILE__, __LINE__); }},
      {"zokxAllocUntagged", [] { return zokxAllocUntagged(24); }},
      {"zokxAllocArrayUntagged", [] { return zokxAllocArrayUntagged(24); }},
      {"zokxAllocAligned", [] { return zokxAllocAligned(24, 64, 5, __FILE__, __LINE__); }},
      {"zokxNewAligned", [] { return zokxNewAligned(64, 24, __FILE__, __LINE__); }},
  };
  for (int id : {1, 2, 3, 4}) {
    zokxMemoryBlock* owner = Heap(id == 4 ? 1 : id);
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.name << " in heap " << id);
      PushHeapId(id);
      void* p = c.alloc();
      ASSERT_NE(p, nullptr);
      EXPECT_TRUE(owner->Contains(p));
      EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 16, 0u);
      std::memset(p, 0xAB, 24);
      zokxDelete(p);
      PopHeapId();
    }
  }
}

TEST_F(TaggedAllocation, ExplicitHeapFormsIgnoreTheCurrentHeap) {
  Manager()->CreateHeap(1, "A", kMiB, true);
  Manager()->CreateHeap(2, "B", kMiB, true);
  zokxMemoryBlock* b = Heap(2);
  PushHeapId(1);
  void* blocks[] = {
      zokxNewInHeap(10, b, __FILE__, __LINE__),
      zokxNewArrayInHeap(10, b, __FILE__, __LINE__),
      zokxMemAllocInHeap(10, b, __FILE__, __LINE__),
      zokxAllocInHeap(10, b, false, __FILE__, __LINE__),
      zokxNewAlignedInHeap(128, 10, b, __FILE__, __LINE__),
  };
  for (void* p : blocks) {
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(b->Contains(p));
  }
  EXPECT_EQ(reinterpret_cast<uintptr_t>(blocks[4]) % 128, 0u);
  for (void* p : blocks) zokxDeleteInHeap(p, b);
  PopHeapId();
}

TEST_F(TaggedAllocation, NoHeapMeansTheCRuntime) {
  Manager()->CreateHeap(1, "A", kMiB, true);
  // Heap 0, and a pushed id whose slot is empty, both use the C runtime.
  for (int id : {0, 5}) {
    SCOPED_TRACE(id);
    PushHeapId(id);
    void* p = zokxNew(40, __FILE__, __LINE__);
    void* q = zokxNewAligned(4, 40, __FILE__, __LINE__);  // raised to 16
    void* r = zokxNewAlignedInHeap(256, 40, nullptr, __FILE__, __LINE__);
    ASSERT_NE(p, nullptr);
    ASSERT_NE(q, nullptr);
    ASSERT_NE(r, nullptr);
    EXPECT_FALSE(Heap(1)->Contains(p));
    EXPECT_EQ(reinterpret_cast<uintptr_t>(q) % 16, 0u);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(r) % 256, 0u);
    zokxDelete(p);  // released with free (the sanitizer checks the pairing)
    zokxDeleteAligned(q);
    zokxDeleteAlignedInHeap(r, nullptr);
    zokxDelete(nullptr);
    PopHeapId();
  }
}

TEST_F(TaggedAllocation, DeleteUnderAnotherHeapGivesTheBlockBackToItsHeap) {
  Manager()->CreateHeap(1, "A", 64 * 1024, true);
  Manager()->CreateHeap(2, "B", 64 * 1024, true);
  PushHeapId(1);
  void* big = zokxNew(40000, __FILE__, __LINE__);
  PopHeapId();
  ASSERT_NE(big, nullptr);

  PushHeapId(2);
  zokxDelete(big);  // heap 2 did not make it: heap 1 takes it back
  PopHeapId();
  PushHeapId(1);
  void* again = zokxNew(40000, __FILE__, __LINE__);
  EXPECT_EQ(again, big);
  zokxDelete(again);
  PopHeapId();
}

TEST_F(TaggedAllocation, DeleteWithoutHeapGivesHeapMemoryBackToItsHeap) {
  Manager()->CreateHeap(1, "A", 64 * 1024, true);
  Manager()->CreateChildHeap(2, "->A", Heap(1));
  for (int id : {1, 2}) {
    SCOPED_TRACE(id);
    PushHeapId(id);
    void* big = zokxNew(40000, __FILE__, __LINE__);
    PopHeapId();
    ASSERT_NE(big, nullptr);
    // With heap 0 current the block must never reach the C runtime's free
    // (the sanitizer would report it); the heap that holds it takes it back.
    zokxDelete(big);
    PushHeapId(id);
    void* again = zokxNew(40000, __FILE__, __LINE__);
    EXPECT_EQ(again, big);
    zokxDelete(again);
    PopHeapId();
  }
}

TEST_F(TaggedAllocation, ExhaustedOrUncreatedHeapReturnsNull) {
  Manager()->CreateHeap(1, "Small", 4096, true);
  Manager()->CreateHeap(2, "Tiny", 500, true);  // stays uncreated
  PushHeapId(1);
  EXPECT_EQ(zokxNew(8192, __FILE__, __LINE__), nullptr);
  PopHeapId();
  PushHeapId(2);
  EXPECT_EQ(zokxNew(8, __FILE__, __LINE__), nullptr);
  EXPECT_EQ(zokxNewAligned(32, 8, __FILE__, __LINE__), nullptr);
  PopHeapId();
}

struct Counted {
  static inline int live = 0;
  explicit Counted(int v) : value(v) { ++live; }
  virtual ~Counted() { --live; }
  int value;
};
struct Padding {
  char pad[40];
};
struct Derived : Padding, Counted {
  explicit Derived(int v) : Counted(v) {}
};

TEST_F(TaggedAllocation, TaggedObjectCreationAndDestruction) {
  Manager()->CreateHeap(1, "A", kMiB, true);
  PushHeapId(1);
  Counted* plain = ZOKX_NEW Counted(7);
  Counted* viaBase = ZOKX_NEW Derived(9);  // base subobject not at the start
  ASSERT_NE(plain, nullptr);
  ASSERT_NE(viaBase, nullptr);
  EXPECT_TRUE(Heap(1)->Contains(plain));
  EXPECT_EQ(Counted::live, 2);
  zokxDestroy(plain);
  zokxDestroy(viaBase);
  EXPECT_EQ(Counted::live, 0);
  zokxDestroy(static_cast<Counted*>(nullptr));
  PopHeapId();

  // Exhaustion yields null and runs no constructor.
  Manager()->CreateHeap(2, "Small", 2048, true);
  PushHeapId(2);
  struct Big {
    Big() { ++Counted::live; }
    char bytes[4096];
  };
  EXPECT_EQ(ZOKX_NEW Big, nullptr);
  EXPECT_EQ(Counted::live, 0);
  PopHeapId();
}

TEST_F(TaggedAllocation, ProbeLargestBlockLeavesTheHeapAsItWas) {
  Manager()->CreateHeap(1, "A", 200 * 1024, true);
  PushHeapId(1);
  Manager()->ProbeLargestBlock();
  void* big = zokxNew(190 * 1024, __FILE__, __LINE__);  // the probe gave its block back
  EXPECT_NE(big, nullptr);
  zokxDelete(big);
  PopHeapId();
}

}  // namespace
