// UI file load lists on the UI resource manager: requests per add, shared
// documents, loaded and finished states, and the refused adds.
#include <gtest/gtest.h>

#include <string>

#include "kxframework.h"
#include "tgbin/zokxtgbindocmanager.h"
#include "tgbinloadsystem.h"
#include "tgbinwriter.h"
#include "ui/kxfileloadlistforui.h"
#include "ui/kxuiobject.h"
#include "ui/kxuiresourcemanager.h"

namespace {

class FileLoadListForUiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::TgbinWriter writer;
    writer.AddBinaryChunk("x", {1, 2, 3, 4});
    const std::vector<uint8_t> file = writer.Write();
    ASSERT_TRUE(load_.Write("ui/a.tgbin", file));
    ASSERT_TRUE(load_.Write("ui/b.tgbin", file));
    resources_.Init();
    kxFramework::Get().uiResources = &resources_;
  }
  void TearDown() override { kxFramework::Get().uiResources = nullptr; }

  static uint32_t State(const char* path) { return zokxTgbinDocManager::Get().GetLoadState(path); }
  static uint32_t Wait(const char* path) { return testsupport::TgbinLoadSystem::WaitDone(path); }
  int32_t Requests(const char* path) const {
    const kxUiResourceEntry* entry = resources_.FindEntry(path);
    return entry != nullptr ? entry->loadCount : 0;
  }

  testsupport::TgbinLoadSystem load_;
  kxUiResourceManager resources_;
};

TEST_F(FileLoadListForUiTest, EachAddIsOneRequestAndTheLastRemoveReleasesTheDocument) {
  kxFileLoadListForUi list;
  EXPECT_EQ(list.IsLoaded(), 1);  // nothing listed
  EXPECT_EQ(list.IsLoadFinished(), 1);
  EXPECT_FALSE(list.IsPoolReady());
  list.AddFile("ui/a.tgbin");
  list.AddFile("ui/a.tgbin");
  list.AddFile("ui/b.tgbin");
  EXPECT_TRUE(list.IsPoolReady());
  EXPECT_EQ(list.GetFileCount(), 2u);
  EXPECT_EQ(list.GetReferenceCount("ui/a.tgbin"), 2);
  EXPECT_EQ(Requests("ui/a.tgbin"), 2);
  ASSERT_EQ(Wait("ui/a.tgbin"), zokxTgbinLoadRecord::kLoaded);
  ASSERT_EQ(Wait("ui/b.tgbin"), zokxTgbinLoadRecord::kLoaded);
  EXPECT_EQ(list.IsLoaded(), 1);
  EXPECT_EQ(list.GetLoadedCount(), 2u);
  EXPECT_EQ(list.IsFileLoaded("ui/a.tgbin"), 1);
  EXPECT_EQ(list.IsFileLoaded("ui/not-listed.tgbin"), 1);
  EXPECT_EQ(list.IsFileLoaded(nullptr), 1);
  EXPECT_EQ(list.Contains(""), 0);
  EXPECT_EQ(list.Contains(nullptr), 0);

  list.RemoveFile("ui/a.tgbin");  // one of two requests
  EXPECT_EQ(list.Contains("ui/a.tgbin"), 1);
  EXPECT_EQ(State("ui/a.tgbin"), zokxTgbinLoadRecord::kLoaded);
  list.RemoveFile("ui/a.tgbin");
  EXPECT_EQ(list.Contains("ui/a.tgbin"), 0);
  EXPECT_NE(State("ui/a.tgbin"), zokxTgbinLoadRecord::kLoaded);
  EXPECT_EQ(resources_.FindEntry("ui/a.tgbin"), nullptr);
  list.RemoveFile("ui/a.tgbin");  // nothing left to drop
  EXPECT_EQ(list.GetFileCount(), 1u);

  list.ReleaseAll();
  EXPECT_EQ(list.GetFileCount(), 0u);
  EXPECT_NE(State("ui/b.tgbin"), zokxTgbinLoadRecord::kLoaded);
  EXPECT_TRUE(list.IsPoolReady());  // the pool stays
  EXPECT_EQ(resources_.GetFreeEntryCount(), kxUiResourceManager::kPoolEntries);
}

TEST_F(FileLoadListForUiTest, TwoListsShareADocumentUntilBothRelease) {
  auto* first = new kxFileLoadListForUi();
  kxFileLoadListForUi second;
  first->AddFile("ui/a.tgbin");
  second.AddFile("ui/a.tgbin");
  EXPECT_EQ(Requests("ui/a.tgbin"), 2);
  ASSERT_EQ(Wait("ui/a.tgbin"), zokxTgbinLoadRecord::kLoaded);
  delete first;  // its end drops its request
  EXPECT_EQ(State("ui/a.tgbin"), zokxTgbinLoadRecord::kLoaded);
  EXPECT_EQ(second.IsLoaded(), 1);
  second.RemoveFileWithMode("ui/a.tgbin", 1);
  EXPECT_NE(State("ui/a.tgbin"), zokxTgbinLoadRecord::kLoaded);
}

TEST_F(FileLoadListForUiTest, AFailedLoadIsFinishedButNotLoadedAndAPendingOneNeither) {
  kxFileLoadListForUi list;
  list.AddFile("ui/missing.tgbin");
  ASSERT_EQ(Wait("ui/missing.tgbin"), zokxTgbinLoadRecord::kFailed);
  EXPECT_EQ(list.IsLoaded(), 0);
  EXPECT_EQ(list.IsLoadFinished(), 1);
  EXPECT_EQ(list.IsFileLoaded("ui/missing.tgbin"), 0);
  EXPECT_EQ(list.GetLoadedCount(), 0u);

  // Queue mode 2 makes no load job: the document stays requested, and an
  // element cannot take it yet.
  list.AddFileWithOptions("ui/b.tgbin", kxFileLoadListForUi::kUiHeapId, 2);
  EXPECT_EQ(State("ui/b.tgbin"), zokxTgbinLoadRecord::kQueued);
  EXPECT_EQ(list.IsLoadFinished(), 0);
  EXPECT_EQ(kxUiObject::AcquireFile("ui/b.tgbin"), nullptr);
  EXPECT_EQ(resources_.FindEntry("ui/b.tgbin")->references, 0);
}

TEST_F(FileLoadListForUiTest, LongPathsAndAFullPoolAreRefused) {
  kxFileLoadListForUi list;
  const std::string longPath = "ui/" + std::string(125, 'x');  // 128 bytes
  list.AddFile(longPath.c_str());
  EXPECT_EQ(list.GetFileCount(), 0u);
  EXPECT_EQ(State(longPath.c_str()), zokxTgbinLoadRecord::kNoRecord);

  // A pool of two: the third path is refused, a listed path still counts.
  kxFileLoadListForUi small;
  small.PreparePool(2);
  small.AddFileWithOptions("ui/p1.tgbin", kxFileLoadListForUi::kUiHeapId, 2);
  small.AddFileWithOptions("ui/p2.tgbin", kxFileLoadListForUi::kUiHeapId, 2);
  small.AddFileWithOptions("ui/p3.tgbin", kxFileLoadListForUi::kUiHeapId, 2);
  small.AddFileWithOptions("ui/p1.tgbin", kxFileLoadListForUi::kUiHeapId, 2);
  EXPECT_EQ(small.GetFileCount(), 2u);
  EXPECT_EQ(small.GetReferenceCount("ui/p1.tgbin"), 2);
  EXPECT_EQ(State("ui/p3.tgbin"), zokxTgbinLoadRecord::kNoRecord);
  EXPECT_EQ(resources_.FindEntry("ui/p3.tgbin"), nullptr);
  small.ReleaseAll();
  // Released and prepared again with the standard size.
  small.ReleasePool();
  EXPECT_FALSE(small.IsPoolReady());
  small.AddFile("ui/a.tgbin");
  EXPECT_EQ(small.GetFileCount(), 1u);
  ASSERT_EQ(Wait("ui/a.tgbin"), zokxTgbinLoadRecord::kLoaded);
}

}  // namespace
