// Objects of static storage that hold engine containers (the document
// manager's record table and release queue, for one) are destroyed at exit,
// after the test body. Their releases look up the heap table, so the table
// has to outlive every one of them, whichever was made first.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "memory/zokxmemoryblockmanager.h"
#include "std/zokxdeque.h"
#include "std/zokxmap.h"
#include "std/zokxstring.h"
#include "tgbin/zokxtgbindocmanager.h"

namespace {

void MakeStaticContainersThenTheTableAndExit() {
  // A fresh process: these containers, made with no heap current, are the
  // first objects of static storage; the start-up sizes the table after them.
  zokxTgbinDocManager::Get();
  static zokxDeque<int> queue;
  static zokxMap<zokxString, int> table;
  queue.push_back(1);
  table[zokxString("data/ui/cmn/cmn")] = 2;
  GetMemoryBlockManager()->SetHeapCount(4);
  std::exit(0);
}

TEST(HeapTableAtExitDeathTest, StaticContainersMadeBeforeTheTableReleaseCleanlyAtExit) {
  const std::string style = GTEST_FLAG_GET(death_test_style);
  GTEST_FLAG_SET(death_test_style, "threadsafe");  // re-runs the program: a process with no earlier table
  EXPECT_EXIT(MakeStaticContainersThenTheTableAndExit(), ::testing::ExitedWithCode(0), "");
  GTEST_FLAG_SET(death_test_style, style);
}

}  // namespace
