#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "../memory/heap_table_fixture.h"
#include "std/zokxcontainers.h"
#include "std/zokxmemorylistold.h"

namespace {

using Containers = HeapTableTest;

constexpr uint64_t kMiB = 1024 * 1024;

TEST_F(Containers, ContainerKeepsTheHeapCurrentAtConstruction) {
  Manager()->CreateHeap(1, "A", kMiB, true);
  Manager()->CreateHeap(2, "B", kMiB, true);
  zokxMemoryBlock* a = Heap(1);

  PushHeapId(1);
  zokxVector<int> vec;
  zokxList<int> list;
  zokxMap<int, int> map;
  zokxDeque<int> deque;
  zokxString str;
  PopHeapId();
  EXPECT_EQ(vec.get_allocator().GetHeapId(), 1);
  EXPECT_EQ(str.get_allocator().GetHeapId(), 1);

  PushHeapId(2);  // another heap current while they grow
  for (int i = 0; i < 500; ++i) {
    vec.push_back(i);
    list.push_back(i);
    map[i] = i;
    deque.push_front(i);
  }
  str.assign(100, 'x');
  EXPECT_TRUE(a->Contains(vec.data()));
  EXPECT_TRUE(a->Contains(&list.front()));
  EXPECT_TRUE(a->Contains(&map.begin()->second));
  EXPECT_TRUE(a->Contains(&deque.front()));
  EXPECT_TRUE(a->Contains(str.data()));
  // Shrinking and destruction under heap B release into heap A.
  vec.clear();
  vec.shrink_to_fit();
  list.clear();
  map.clear();
  deque.clear();
  str.clear();
  str.shrink_to_fit();
  PopHeapId();
  EXPECT_EQ(CurrentHeapId(), 0);
}

TEST_F(Containers, EverythingReleasedGivesTheHeapBackWhole) {
  Manager()->CreateHeap(1, "A", 256 * 1024, true);
  Manager()->CreateHeap(2, "B", 256 * 1024, true);
  PushHeapId(1);
  void* probe = zokxNew(240 * 1024, __FILE__, __LINE__);
  ASSERT_NE(probe, nullptr);
  zokxDelete(probe);
  {
    zokxMap<int, zokxString> names;
    zokxVector<zokxString> list;
    PushHeapId(2);
    for (int i = 0; i < 200; ++i) {
      names[i] = zokxString(40, 'n');
      list.emplace_back(30, 'l');
    }
    PopHeapId();
  }
  // Nothing leaked in heap A: the same large block is available again.
  EXPECT_EQ(zokxNew(240 * 1024, __FILE__, __LINE__), probe);
  zokxDelete(probe);
  PopHeapId();
}

TEST_F(Containers, CopyTakesTheSourcesHeapMoveCarriesIt) {
  Manager()->CreateHeap(1, "A", kMiB, true);
  Manager()->CreateHeap(2, "B", kMiB, true);
  PushHeapId(1);
  zokxString source(64, 's');
  zokxVector<int> numbers(100, 3);
  PopHeapId();

  PushHeapId(2);
  zokxString copy(source);
  zokxVector<int> numbersCopy(numbers);
  EXPECT_EQ(copy.get_allocator().GetHeapId(), 1);
  EXPECT_TRUE(Heap(1)->Contains(copy.data()));
  EXPECT_EQ(numbersCopy.get_allocator().GetHeapId(), 1);
  EXPECT_TRUE(Heap(1)->Contains(numbersCopy.data()));

  zokxString local(64, 'l');  // made in B
  EXPECT_TRUE(Heap(2)->Contains(local.data()));
  local = std::move(copy);  // storage of A moves in with its heap
  EXPECT_EQ(local.get_allocator().GetHeapId(), 1);
  EXPECT_TRUE(Heap(1)->Contains(local.data()));
  zokxString assigned;
  assigned = source;  // copy assignment keeps the target's heap
  EXPECT_EQ(assigned.get_allocator().GetHeapId(), 2);
  EXPECT_TRUE(Heap(2)->Contains(assigned.data()));
  EXPECT_EQ(assigned, source);
  PopHeapId();
}

TEST_F(Containers, ExhaustedHeapThrowsBadAlloc) {
  Manager()->CreateHeap(1, "Small", 4096, true);
  PushHeapId(1);
  zokxVector<char> vec;
  EXPECT_THROW(vec.resize(8192), std::bad_alloc);
  PopHeapId();
}

TEST_F(Containers, StringBehavesAsTheStandardString) {
  zokxString s = "short";
  EXPECT_EQ(s.capacity(), 15u);  // inline buffer
  s += " and now much longer than fifteen";
  EXPECT_EQ(s, "short and now much longer than fifteen");
  zokxString joined = s + "!";
  EXPECT_EQ(joined.back(), '!');
  EXPECT_EQ(std::hash<zokxString>()(zokxString("abc")), std::hash<std::string_view>()(std::string_view("abc")));
  zokxMap<zokxString, int> byName;
  byName["b"] = 2;
  byName["a"] = 1;
  EXPECT_EQ(byName.begin()->first, "a");
}

TEST_F(Containers, MemoryListOldSlotsLiveInItsHeap) {
  Manager()->CreateHeap(1, "A", kMiB, true);
  PushHeapId(1);
  {
    zokxMemoryListOld slots(8);
    zokxMemoryListOld none(0);
    ASSERT_EQ(slots.GetCount(), 8u);
    EXPECT_EQ(none.GetCount(), 0u);
    for (uint32_t i = 0; i < 8; ++i) EXPECT_EQ(slots[i], nullptr);
    EXPECT_TRUE(Heap(1)->Contains(&slots[0]));
    slots[3] = &slots;
    EXPECT_EQ(slots[3], &slots);

    // Release gives the block back once, from another current heap; the
    // destructor then has nothing left to free.
    PushHeapId(0);
    slots.Release();
    EXPECT_EQ(slots.GetCount(), 0u);
    slots.Release();
    none.Release();
    PopHeapId();
  }
  PopHeapId();
}

}  // namespace
