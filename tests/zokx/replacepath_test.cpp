#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "std/zokxreplacepathmanager.h"

namespace {

class ReplacePath : public ::testing::Test {
 protected:
  void SetUp() override {
    zokxReplacePathManager::Create();
    manager = zokxReplacePathManager::Get();
    ASSERT_NE(manager, nullptr);
  }
  void TearDown() override {
    zokxReplacePathManager::Destroy();
    EXPECT_EQ(zokxReplacePathManager::Get(), nullptr);
  }
  std::string Apply(const char* path) {
    char out[256];
    EXPECT_TRUE(manager->Apply(path, out, sizeof(out))) << path;
    return out;
  }
  zokxReplacePathManager* manager = nullptr;
};

TEST_F(ReplacePath, AppliesEveryPairToEveryOccurrence) {
  manager->AddReplacement("/PLAT/", "/WIN64/");
  manager->AddReplacement("/LANG/", "/eng/");
  manager->AddReplacement("%LANG_FONT%", "jpn");
  struct Case {
    const char* path;
    const char* expected;
  } cases[] = {
      {"data/LANG/x", "data/eng/x"},
      {"data/message/PLAT/LANG/messageInfo.bin", "data/message/WIN64/eng/messageInfo.bin"},
      {"LANG/x", "LANG/x"},  // no slash before LANG
      {"a/PLAT/b/PLAT/c", "a/WIN64/b/WIN64/c"},
      {"sim:data/launch/LANG/data.cpk", "sim:data/launch/eng/data.cpk"},
      {"font_%LANG_FONT%.tgbin", "font_jpn.tgbin"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Apply(c.path), c.expected) << c.path;
}

TEST_F(ReplacePath, PairsApplyInInsertionOrderOnEachOthersResults) {
  manager->AddReplacement("/A/", "/B/");
  manager->AddReplacement("/B/", "/C/");
  manager->AddReplacement("/X/", "/first/");
  manager->AddReplacement("/X/", "/second/");  // same from, other to: kept, never reached
  EXPECT_EQ(Apply("p/A/q"), "p/C/q");
  EXPECT_EQ(Apply("p/X/q"), "p/first/q");
  EXPECT_EQ(manager->GetPairCount(), 4u);
}

// A to-text that contains its from-text: each occurrence the path held is
// replaced once, the inserted text is not searched again.
TEST_F(ReplacePath, InsertedTextIsNotReplacedAgain) {
  manager->AddReplacement("/LANG/", "/LANG/eng/");
  EXPECT_EQ(Apply("a/LANG/b/LANG/c"), "a/LANG/eng/b/LANG/eng/c");
  EXPECT_EQ(Apply("/LANG//LANG/"), "/LANG/eng//LANG/eng/");
}

TEST_F(ReplacePath, AnEmptyFromTextIsNotRegistered) {
  manager->AddReplacement("", "/x/");
  manager->AddReplacement(nullptr, "/x/");
  EXPECT_EQ(manager->GetPairCount(), 0u);
  EXPECT_EQ(Apply("data/a"), "data/a");
}

TEST_F(ReplacePath, DuplicatePairsAreDroppedAndClearEmptiesTheList) {
  manager->AddReplacement("/LANG/", "/eng/");
  manager->AddReplacement("/LANG/", "/eng/");
  EXPECT_EQ(manager->GetPairCount(), 1u);
  zokxReplacePathManager::Create();  // a second Create keeps the manager
  EXPECT_EQ(zokxReplacePathManager::Get(), manager);
  manager->Clear();
  EXPECT_EQ(manager->GetPairCount(), 0u);
  EXPECT_EQ(Apply("data/LANG/x"), "data/LANG/x");
}

TEST_F(ReplacePath, RefusesAResultLongerThanTheBuffer) {
  manager->AddReplacement("/LANG/", "/a-very-long-language-folder/");
  char out[16];
  EXPECT_TRUE(manager->Apply("x/PLAT/", out, sizeof("x/PLAT/")));
  EXPECT_STREQ(out, "x/PLAT/") << "nothing to replace: fits as it is";
  char small[24];
  std::memset(small, 'z', sizeof(small));
  EXPECT_FALSE(manager->Apply("data/LANG/x", small, sizeof(small)));
  EXPECT_STREQ(small, "");
  // Exactly fitting, terminator included.
  char exact[sizeof("data/a-very-long-language-folder/x")];
  EXPECT_TRUE(manager->Apply("data/LANG/x", exact, sizeof(exact)));
  EXPECT_STREQ(exact, "data/a-very-long-language-folder/x");
  EXPECT_FALSE(manager->Apply("data/LANG/x", exact, sizeof(exact) - 1));
}

}  // namespace
