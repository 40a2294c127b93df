// The user-interface resource manager's request and reference counting and
// the screen-class factories.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kxframework.h"
#include "tgbin/zokxtgbindocmanager.h"
#include "tgbinloadsystem.h"
#include "tgbinwriter.h"
#include "ui/kxuiloader.h"
#include "ui/kxuimanager.h"
#include "ui/kxuiobject.h"
#include "ui/kxuiresourcemanager.h"

namespace {

// A load system with two small files and the framework's resource manager.
class UiResourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::TgbinWriter w;
    w.AddBinaryChunk("p", {1, 2, 3});
    const std::vector<uint8_t> file = w.Write();
    ASSERT_TRUE(sys_.Write("data/ui/a.tgbin", file));
    ASSERT_TRUE(sys_.Write("data/ui/b.tgbin", file));
    resources_.Init();
    kxFramework::Get().uiResources = &resources_;
  }
  void TearDown() override { kxFramework::Get().uiResources = nullptr; }
  static uint32_t State(const char* path) { return zokxTgbinDocManager::Get().GetLoadState(path); }
  static uint32_t Wait(const char* path) { return testsupport::TgbinLoadSystem::WaitDone(path); }

  testsupport::TgbinLoadSystem sys_;
  kxUiResourceManager resources_;
};

TEST_F(UiResourceTest, LoadRequestsShareOneDocumentUntilTheLast) {
  EXPECT_EQ(resources_.GetScopeName(0), zokxString("preset scope"));
  EXPECT_EQ(resources_.GetScopeSerial(0), 1);
  resources_.RequestLoad("data/ui/a", nullptr);
  resources_.RequestLoad("data/ui/a", nullptr);
  const kxUiResourceEntry* entry = resources_.FindEntry("data/ui/a");
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->loadCount, 2);
  EXPECT_EQ(entry->requested, 1);
  ASSERT_EQ(Wait("data/ui/a"), 2u);
  EXPECT_EQ(resources_.IsLoaded("data/ui/a"), 1);
  EXPECT_EQ(resources_.IsLoadFinished("data/ui/a"), 1);
  resources_.ReleaseLoadNow("data/ui/a");
  EXPECT_EQ(State("data/ui/a"), 2u);  // one request left
  resources_.ReleaseLoadNow("data/ui/a");
  EXPECT_EQ(State("data/ui/a"), 4u);
  EXPECT_EQ(resources_.FindEntry("data/ui/a"), nullptr);
  EXPECT_EQ(resources_.GetFreeEntryCount(), kxUiResourceManager::kPoolEntries);
}

TEST_F(UiResourceTest, ElementReferencesAreCountedAndDroppedByTheElement) {
  // Not listed: nothing is taken.
  EXPECT_EQ(resources_.Acquire("data/ui/b"), nullptr);
  EXPECT_EQ(resources_.IsLoaded("data/ui/b"), 0);
  resources_.RequestLoad("data/ui/b", nullptr);
  ASSERT_EQ(Wait("data/ui/b"), 2u);
  ASSERT_NE(resources_.Acquire("data/ui/b"), nullptr);
  EXPECT_EQ(resources_.FindEntry("data/ui/b")->references, 1);

  class FileElement : public kxUiObject {
   public:
    explicit FileElement(int32_t kind) : kxUiObject(kind, 1) {}
    void Ctrl() override {}
    void Draw() override {}
  };
  kxUiManager manager;
  kxFramework::Get().uiManager = &manager;
  for (int32_t kind : {0, kxUiObject::kKindNoFile}) {
    auto* element = new FileElement(kind);
    element->fileName.assign("data/ui/b");
    element->holdsFileReference = 1;
    delete element;
  }
  kxFramework::Get().uiManager = nullptr;
  // The animation element dropped its reference; the sprite kind holds none.
  EXPECT_EQ(resources_.FindEntry("data/ui/b")->references, 0);
  resources_.ReleaseLoadNow("data/ui/b");
}

TEST_F(UiResourceTest, ScopesRequestOnceAndReleaseTheirOwnEntries) {
  resources_.PopScope();  // the preset scope stays
  EXPECT_EQ(resources_.GetScopeIndex(), 0);
  resources_.RequestLoad("data/ui/a", nullptr);
  EXPECT_EQ(resources_.PushScope(nullptr), 2);
  EXPECT_EQ(resources_.GetScopeName(1), zokxString("no name"));
  // The preset scope requested the file: the new scope's entry does not.
  resources_.RequestLoad("data/ui/a", nullptr);
  EXPECT_EQ(resources_.FindEntry("data/ui/a")->requested, 0);
  resources_.RequestLoad("data/ui/b", nullptr);
  EXPECT_EQ(resources_.FindEntry("data/ui/b")->requested, 1);
  ASSERT_EQ(Wait("data/ui/a"), 2u);
  ASSERT_EQ(Wait("data/ui/b"), 2u);
  resources_.PopScope();
  EXPECT_EQ(State("data/ui/a"), 2u);  // still the preset scope's
  EXPECT_EQ(State("data/ui/b"), 4u);
  for (int i = 1; i < kxUiResourceManager::kScopeCount; ++i) resources_.PushScope("deep");
  EXPECT_EQ(resources_.GetScopeIndex(), 7);
  EXPECT_EQ(resources_.PushScope("one too many"), 7);
  for (int i = 0; i < 8; ++i) resources_.PopScope();
  EXPECT_EQ(resources_.GetScopeIndex(), 0);
  resources_.ReleaseLoadNow("data/ui/a");
  EXPECT_EQ(State("data/ui/a"), 4u);
}

TEST_F(UiResourceTest, PathsThatDoNotFitAnEntryAreRejected) {
  const std::string longPath = "data/ui/" + std::string(120, 'x');  // 128 bytes
  resources_.RequestLoad(longPath.c_str(), nullptr);
  EXPECT_EQ(resources_.FindEntry(longPath.c_str()), nullptr);
  EXPECT_EQ(State(longPath.c_str()), 4u);  // never requested
  EXPECT_EQ(resources_.GetFreeEntryCount(), kxUiResourceManager::kPoolEntries);
}

// A screen class whose files are one load request on a named path.
class Factory : public kxUiFactory {
 public:
  explicit Factory(const char* name) : kxUiFactory(name) {}
  kxFileLoadListForUi* GetFileLoadList() override { return nullptr; }
  int32_t StartLoad() override {
    if (started) return 0;
    started = true;
    ++starts;
    return 1;
  }
  int32_t Release() override {
    started = false;
    ++releases;
    return 1;
  }
  int32_t IsLoaded() override { return started ? 1 : 0; }
  int32_t IsLoadFinished() override { return started ? 1 : 0; }
  bool started = false;
  int starts = 0, releases = 0;
};

TEST(UiLoaderTest, FactoriesAreFoundByClassNameAndReleasedAtShutdown) {
  Factory title("kxUiTitle"), result("kxUiBattleResult");
  EXPECT_EQ(GetUiFactoryList(), &result);             // newest first
  EXPECT_EQ(kxUiLoader::Find("kxUiTitle"), nullptr);  // no map yet
  BuildUiFactoryMap();
  EXPECT_EQ(kxUiLoader::Find("kxUiTitle"), &title);
  EXPECT_EQ(kxUiLoader::Find("kxUiUnknown"), nullptr);
  EXPECT_EQ(kxUiLoader::IsLoaded("kxUiTitle"), 0);
  kxUiLoader::StartLoad("kxUiTitle");
  kxUiLoader::StartLoad("kxUiTitle");  // keeps the first list
  kxUiLoader::StartLoad("kxUiUnknown");
  EXPECT_EQ(title.starts, 1);
  EXPECT_EQ(kxUiLoader::IsLoaded("kxUiTitle"), 1);
  kxUiLoader::Release("kxUiTitle");
  EXPECT_EQ(kxUiLoader::IsLoaded("kxUiTitle"), 0);
  kxUiLoader::StartLoad("kxUiTitle");
  kxUiLoader::StartLoad("kxUiBattleResult");
  ReleaseUiFactoryMap();
  EXPECT_FALSE(title.started);
  EXPECT_FALSE(result.started);
  EXPECT_EQ(kxUiLoader::GetMap(), nullptr);
  {
    Factory gone("kxUiGone");
    BuildUiFactoryMap();
  }
  // A factory that went is no longer found.
  EXPECT_EQ(kxUiLoader::Find("kxUiGone"), nullptr);
  ReleaseUiFactoryMap();
  EXPECT_EQ(GetUiFactoryList(), &result);
}

}  // namespace
