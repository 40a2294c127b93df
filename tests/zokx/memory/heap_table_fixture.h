#pragma once
// A fresh heap table for each test; every heap it holds is destroyed after.

#include <gtest/gtest.h>

#include "memory/zokxmemory.h"
#include "memory/zokxmemoryblock.h"
#include "memory/zokxmemoryblockmanager.h"

class HeapTableTest : public ::testing::Test {
 protected:
  static constexpr int kSlots = 8;

  void SetUp() override { Manager()->SetHeapCount(kSlots); }
  void TearDown() override {
    for (int id = Manager()->GetHeapCount() - 1; id >= 0; --id) Manager()->DestroyHeap(id);
    // No slots left behind: releases after the test (up to the process's
    // exit) find no table to search.
    Manager()->SetHeapCount(0);
    while (HeapIdStackCount() > 0) PopHeapId();
  }

  static zokxMemoryBlockManager* Manager() { return GetMemoryBlockManager(); }
  static zokxMemoryBlock* Heap(int id) { return Manager()->GetHeap(id); }
};
