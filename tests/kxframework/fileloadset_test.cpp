#include "kxfileloadset.h"

#include <gtest/gtest.h>

#include "tgbin/zokxtgbindocmanager.h"
#include "tgbinloadsystem.h"
#include "tgbinwriter.h"

namespace {

TEST(FileLoadSetTest, SkipsLoadedFilesAndReportsPercent) {
  testsupport::TgbinLoadSystem sys;
  testsupport::TgbinWriter w;
  w.AddBinaryChunk("p", {1, 2, 3});
  const std::vector<uint8_t> file = w.Write();
  ASSERT_TRUE(sys.Write("data/done.tgbin", file));
  ASSERT_TRUE(sys.Write("data/next.tgbin", file));
  zokxTgbinDocManager& m = zokxTgbinDocManager::Get();
  zokxTgbinDocument* done = m.LoadAndWait("data/done", false);
  ASSERT_NE(done, nullptr);

  kxFileLoadSet set;
  EXPECT_FLOAT_EQ(set.GetProgressPercent(), 100.0f);
  EXPECT_EQ(set.AddFile("data/done", 1, 0), reinterpret_cast<uintptr_t>(done));
  EXPECT_EQ(set.GetList().GetCount(), 0u);
  set.AddFile("data/next", 0);
  set.AddFile("data/next", 0);
  EXPECT_EQ(set.GetList().GetCount(), 1u);
  ASSERT_EQ(testsupport::TgbinLoadSystem::WaitDone("data/next"), 2u);
  EXPECT_FLOAT_EQ(set.GetProgressPercent(), 100.0f);
  set.Clear();
  EXPECT_EQ(m.GetLoadState("data/next"), 4u);
  m.Release("data/done");
}

}  // namespace
