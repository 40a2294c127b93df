#include <gtest/gtest.h>

#include <thread>

#include "memory/zokxmemory.h"

namespace {

void ClearStack() {
  while (HeapIdStackCount() > 0) PopHeapId();
}

TEST(HeapIdStack, SixtyFourthPushIsIgnoredAndPopsStopAtBase) {
  ClearStack();
  for (int i = 1; i <= 63; ++i) PushHeapId(i);
  EXPECT_EQ(CurrentHeapId(), 63);
  PushHeapId(64);  // full: ignored
  EXPECT_EQ(CurrentHeapId(), 63);
  EXPECT_EQ(HeapIdStackCount(), 63);
  PopHeapId();
  EXPECT_EQ(CurrentHeapId(), 62);  // the ignored push's pop removes an older entry
  for (int i = 0; i < 64; ++i) PopHeapId();
  EXPECT_EQ(CurrentHeapId(), 0);
  EXPECT_EQ(HeapIdStackCount(), 0);
}

TEST(HeapIdStack, PopOnFreshStackKeepsHeapZero) {
  ClearStack();
  PopHeapId();
  EXPECT_EQ(CurrentHeapId(), 0);
  PushHeapId(5);
  EXPECT_EQ(CurrentHeapId(), 5);
  PopHeapId();
  EXPECT_EQ(CurrentHeapId(), 0);
}

TEST(HeapIdStack, NewThreadStartsAtHeapZeroWhateverTheCreatorPushed) {
  ClearStack();
  PushHeapId(3);
  PushHeapId(4);
  int seenCurrent = -1;
  int seenCount = -1;
  int seenAfterPush = -1;
  std::thread worker([&] {
    seenCurrent = CurrentHeapId();
    seenCount = HeapIdStackCount();
    PushHeapId(7);
    seenAfterPush = CurrentHeapId();
  });
  worker.join();
  EXPECT_EQ(seenCurrent, 0);
  EXPECT_EQ(seenCount, 0);
  EXPECT_EQ(seenAfterPush, 7);
  EXPECT_EQ(CurrentHeapId(), 4);  // the worker's push stayed on its own thread
  ClearStack();
}

}  // namespace
