#include <gtest/gtest.h>

#include "tgbin/zokxtgbindocmanager.h"
#include "tgbinloadsystem.h"
#include "tgbinwriter.h"
#include "ui/kxfileloadlistforui.h"

namespace {

std::vector<uint8_t> Container() {
  testsupport::TgbinWriter writer;
  writer.AddBinaryChunk("x", {1, 2, 3, 4});
  return writer.Write();
}

TEST(FileLoadListForUi, EachRequestHoldsAReferenceAndTheLastOneReleasesTheFile) {
  testsupport::TgbinLoadSystem load;
  ASSERT_TRUE(load.Write("ui/a.tgbin", Container()));
  ASSERT_TRUE(load.Write("ui/b.tgbin", Container()));
  zokxTgbinDocManager& docs = zokxTgbinDocManager::Get();
  {
    kxFileLoadListForUi list;
    EXPECT_TRUE(list.IsLoaded());  // nothing listed
    list.AddFile("ui/a.tgbin");
    list.AddFile("ui/b.tgbin");
    list.AddFile("ui/a.tgbin");
    EXPECT_EQ(list.GetCount(), 2u);
    EXPECT_EQ(list.GetReferenceCount("ui/a.tgbin"), 2);
    EXPECT_EQ(testsupport::TgbinLoadSystem::WaitDone("ui/a.tgbin"), zokxTgbinLoadRecord::kLoaded);
    EXPECT_EQ(testsupport::TgbinLoadSystem::WaitDone("ui/b.tgbin"), zokxTgbinLoadRecord::kLoaded);
    EXPECT_TRUE(list.IsLoaded());
    EXPECT_TRUE(list.IsFileLoaded("ui/a.tgbin"));
    EXPECT_TRUE(list.IsFileLoaded("ui/not-listed.tgbin"));

    list.RemoveFile("ui/a.tgbin");  // one of two references
    EXPECT_TRUE(list.Contains("ui/a.tgbin"));
    EXPECT_EQ(docs.GetLoadState("ui/a.tgbin"), zokxTgbinLoadRecord::kLoaded);
    list.RemoveFile("ui/a.tgbin");
    EXPECT_FALSE(list.Contains("ui/a.tgbin"));
    EXPECT_NE(docs.GetLoadState("ui/a.tgbin"), zokxTgbinLoadRecord::kLoaded);
    list.RemoveFile("ui/a.tgbin");  // nothing left to drop
    EXPECT_EQ(list.GetCount(), 1u);
  }
  // The list's end releases what it still holds.
  EXPECT_NE(docs.GetLoadState("ui/b.tgbin"), zokxTgbinLoadRecord::kLoaded);
}

}  // namespace
