// A screen class's factory over its file-adding function: the class's load
// list from StartLoad to Release, and the release of every started class
// at shutdown.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kxframework.h"
#include "tgbin/zokxtgbindocmanager.h"
#include "tgbinloadsystem.h"
#include "tgbinwriter.h"
#include "ui/kxfileloadlistforui.h"
#include "ui/kxuiloader.h"
#include "ui/kxuiresourcemanager.h"

namespace {

int g_adds = 0;

int32_t AddTitleFiles(kxFileLoadListForUi* list) {
  ++g_adds;
  if (list == nullptr) return 0;
  list->AddFile("ui/title.tgbin");
  list->AddFile("ui/shared.tgbin");
  return 1;
}

int32_t AddMenuFiles(kxFileLoadListForUi* list) {
  if (list == nullptr) return 0;
  list->AddFile("ui/shared.tgbin");
  list->AddFile("ui/missing.tgbin");
  return 1;
}

uint32_t State(const char* path) { return zokxTgbinDocManager::Get().GetLoadState(path); }
uint32_t Wait(const char* path) { return testsupport::TgbinLoadSystem::WaitDone(path); }

TEST(UiClassFactory, StartLoadMakesTheListOnceAndReleaseDropsIt) {
  testsupport::TgbinLoadSystem load;
  testsupport::TgbinWriter writer;
  writer.AddBinaryChunk("x", {1});
  const std::vector<uint8_t> file = writer.Write();
  ASSERT_TRUE(load.Write("ui/title.tgbin", file));
  ASSERT_TRUE(load.Write("ui/shared.tgbin", file));
  kxUiResourceManager resources;
  resources.Init();
  kxFramework::Get().uiResources = &resources;
  g_adds = 0;
  {
    kxUiClassFactory title("kxUiTitleTest", &AddTitleFiles), menu("kxUiMenuTest", &AddMenuFiles);
    BuildUiFactoryMap();
    EXPECT_EQ(kxUiLoader::IsLoaded("kxUiTitleTest"), 0);  // not started
    EXPECT_EQ(kxUiLoader::IsLoadFinished("kxUiTitleTest"), 0);
    EXPECT_EQ(title.GetFileLoadList(), nullptr);
    kxUiLoader::StartLoad("kxUiTitleTest");
    kxUiLoader::StartLoad("kxUiTitleTest");  // keeps the first list
    EXPECT_EQ(g_adds, 1);
    ASSERT_NE(title.GetFileLoadList(), nullptr);
    EXPECT_EQ(title.GetFileLoadList()->GetFileCount(), 2u);
    ASSERT_EQ(Wait("ui/title.tgbin"), zokxTgbinLoadRecord::kLoaded);
    ASSERT_EQ(Wait("ui/shared.tgbin"), zokxTgbinLoadRecord::kLoaded);
    EXPECT_EQ(kxUiLoader::IsLoaded("kxUiTitleTest"), 1);
    kxUiLoader::Release("kxUiTitleTest");  // one release after two starts
    EXPECT_EQ(title.GetFileLoadList(), nullptr);
    EXPECT_NE(State("ui/title.tgbin"), zokxTgbinLoadRecord::kLoaded);
    EXPECT_EQ(kxUiLoader::IsLoaded("kxUiTitleTest"), 0);

    // A class with a file that fails: finished, never loaded.
    kxUiLoader::StartLoad("kxUiMenuTest");
    ASSERT_EQ(Wait("ui/missing.tgbin"), zokxTgbinLoadRecord::kFailed);
    ASSERT_EQ(Wait("ui/shared.tgbin"), zokxTgbinLoadRecord::kLoaded);
    EXPECT_EQ(kxUiLoader::IsLoaded("kxUiMenuTest"), 0);
    EXPECT_EQ(kxUiLoader::IsLoadFinished("kxUiMenuTest"), 1);
    // A screen waiting for it goes on, and the failed file is named once
    // however often the screen asks.
    static std::vector<std::string> named;
    named.clear();
    kxUiLoader::SetFailedFileReporter([](const char* path) { named.emplace_back(path); });
    EXPECT_EQ(kxUiLoader::IsReady("kxUiTitleTest"), 0) << "not started";
    EXPECT_EQ(kxUiLoader::IsReady("kxUiMenuTest"), 1);
    EXPECT_EQ(kxUiLoader::IsReady("kxUiMenuTest"), 1);
    EXPECT_EQ(named, std::vector<std::string>{"ui/missing.tgbin"});
    kxUiLoader::SetFailedFileReporter(nullptr);

    // Shutdown releases every class still started.
    kxUiLoader::StartLoad("kxUiTitleTest");
    ReleaseUiFactoryMap();
    EXPECT_EQ(title.GetFileLoadList(), nullptr);
    EXPECT_EQ(menu.GetFileLoadList(), nullptr);
    EXPECT_NE(State("ui/shared.tgbin"), zokxTgbinLoadRecord::kLoaded);
    EXPECT_EQ(resources.GetFreeEntryCount(), kxUiResourceManager::kPoolEntries);
  }
  kxFramework::Get().uiResources = nullptr;
}

}  // namespace
