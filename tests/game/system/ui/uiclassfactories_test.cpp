// The game's screen-class factories: every class name registered once, found
// by the loader once the framework has built its map, and loadable (a class
// without files is loaded at once).
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "kxframework.h"
#include "system/ui/kxuiclassfactories.h"
#include "ui/kxfileloadlistforui.h"
#include "ui/kxuiloader.h"

namespace {

TEST(UiClassFactories, EveryScreenClassIsRegisteredOnceAndFound) {
  kxRegisterUiClassFactories();
  kxRegisterUiClassFactories();  // once only
  ASSERT_EQ(kxGetUiClassFactoryCount(), 49);
  EXPECT_EQ(kxGetUiClassFactoryName(49), nullptr);
  std::set<std::string> registered;
  for (kxUiFactory* f = GetUiFactoryList(); f != nullptr; f = f->GetNext()) registered.insert(f->GetClassName());
  for (int32_t i = 0; i < kxGetUiClassFactoryCount(); ++i)
    EXPECT_EQ(registered.count(kxGetUiClassFactoryName(i)), 1u) << kxGetUiClassFactoryName(i);
  EXPECT_STREQ(kxGetUiClassFactoryName(0), "kxUiBattleResult");
  EXPECT_STREQ(kxGetUiClassFactoryName(48), "kxUiTitle");

  BuildUiFactoryMap();
  for (const char* name : {"kxUiStoryMission", "VSOnline::kxUiAwait", "kxPlayerCardManager"}) {
    SCOPED_TRACE(name);
    kxUiFactory* factory = kxUiLoader::Find(name);
    ASSERT_NE(factory, nullptr);
    EXPECT_EQ(kxUiLoader::IsLoaded(name), 0);
    kxUiLoader::StartLoad(name);
    ASSERT_NE(factory->GetFileLoadList(), nullptr);
    EXPECT_EQ(factory->GetFileLoadList()->GetFileCount(), 0u);
    EXPECT_EQ(kxUiLoader::IsLoaded(name), 1);
  }
  // The card shop's class waits for its seven files.
  kxUiLoader::StartLoad("kxUiCardList");
  ASSERT_NE(kxUiLoader::Find("kxUiCardList")->GetFileLoadList(), nullptr);
  EXPECT_EQ(kxUiLoader::Find("kxUiCardList")->GetFileLoadList()->GetFileCount(), 7u);
  EXPECT_EQ(kxUiLoader::IsLoaded("kxUiCardList"), 0);
  // The rankings wait for the online menu's five files.
  kxUiLoader::StartLoad("VSOnline::kxUiRanking");
  ASSERT_NE(kxUiLoader::Find("VSOnline::kxUiRanking")->GetFileLoadList(), nullptr);
  EXPECT_EQ(kxUiLoader::Find("VSOnline::kxUiRanking")->GetFileLoadList()->GetFileCount(), 5u);
  EXPECT_EQ(kxUiLoader::IsLoaded("VSOnline::kxUiRanking"), 0);
  ReleaseUiFactoryMap();
  EXPECT_EQ(kxUiLoader::GetMap(), nullptr);
  for (kxUiFactory* f = GetUiFactoryList(); f != nullptr; f = f->GetNext())
    EXPECT_EQ(f->GetFileLoadList(), nullptr) << f->GetClassName();
}

}  // namespace
