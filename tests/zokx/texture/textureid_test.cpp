// Texture id manager: ids for (path, name) pairs, suffix rules, reference
// counts and record reuse.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "texture/zokxtextureidmanager.h"

namespace {

class TextureIdManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    zokxTextureIdManager::Create(4);
    m = zokxTextureIdManager::Get();
  }
  void TearDown() override { zokxTextureIdManager::Destroy(); }
  zokxTextureIdManager* m = nullptr;
};

}  // namespace

TEST_F(TextureIdManagerTest, SamePairSharesOneIdUntilLastRelease) {
  const uint32_t a = m->Register("data/chr/a.tgbin", "face", 2);
  EXPECT_EQ(m->Register("data/chr/a.tgbin", "face", 2), a);
  EXPECT_NE(a & kZokxTextureIdSingle, 0u);
  EXPECT_EQ(m->GetReferenceCount("data/chr/a.tgbin", "face"), 2u);
  EXPECT_EQ(m->Find("data/chr/a.tgbin", "face"), a);
  EXPECT_EQ(m->GetReferenceCount("data/chr/a.tgbin", "face"), 2u) << "Find takes no reference";

  const uint32_t other = m->Register("data/chr/b.tgbin", "face", 2);
  EXPECT_NE(other, a);
  m->Release("data/chr/a.tgbin", "face");
  EXPECT_EQ(m->Find("data/chr/a.tgbin", "face"), a);
  m->Release("data/chr/a.tgbin", "face");
  EXPECT_EQ(m->Find("data/chr/a.tgbin", "face"), 0u);
  // The released record is the first to be reused.
  EXPECT_EQ(m->Register("data/x.tgbin", "new", 2), a);
  // Releasing a pair never registered does nothing.
  m->Release("nowhere", "nothing");
  EXPECT_EQ(m->Find("data/chr/b.tgbin", "face"), other);
}

TEST_F(TextureIdManagerTest, KindsAndIdLayout) {
  const uint32_t single = m->Register("p", "one", 2);
  const uint32_t multi = m->Register("p", "many", 3);
  const uint32_t model = m->Register("p", "model", 1);
  EXPECT_NE(single & kZokxTextureIdSingle, 0u);
  EXPECT_EQ(multi & kZokxTextureIdSingle, 0u);
  EXPECT_NE(model & kZokxTextureIdSingle, 0u) << "kind 1 records are single textures";
  for (uint32_t id : {single, multi, model}) {
    EXPECT_EQ(id & 0xFFu, 0u);
    EXPECT_NE(id, 0u) << "no registration gives the id of no texture";
  }
}

TEST_F(TextureIdManagerTest, SuffixRules) {
  struct Case {
    const char* path;
    const char* name;
    int kind;
    const char* storedPath;
    const char* storedName;
    uint32_t subIndex;
    bool single;
  };
  const Case cases[] = {
      {"a/b/c.zot", "tex_#12", 2, "a/b", "tex", 12, false},
      {"a/b/c.zot", "tex_@1", 2, "a", "tex", 0, true},
      {"a\\b\\c.zot", "tex_@1", 2, "a", "tex", 0, true},
      {"a/b/c.tgbin", "tex_#3", 2, "a/b/c.tgbin", "tex", 3, false},
      {"a/b/c.tgbin", "tex_@1", 2, "a/b", "tex", 0, true},
      {"a/b/c.tgbin", "name_#300", 2, "a/b/c.tgbin", "name", 300 & 0xFF, false},
      {"a/b/c.tgbin", "a_#12", 2, "a/b/c.tgbin", "a", 12, false},
      // Four characters or less never split; five characters take at most
      // two digits.
      {"a/b/c.tgbin", "_#12", 2, "a/b/c.tgbin", "_#12", 0, true},
      {"a/b/c.tgbin", "_#123", 2, "a/b/c.tgbin", "_#123", 0, true},
      {"a/b/c.tgbin", "tex_#x", 2, "a/b/c.tgbin", "tex_#x", 0, true},
      // A path with too few separators loses all of it.
      {"c.zot", "tex_@2", 2, "", "tex", 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.path) + " " + c.name);
    const uint32_t id = m->Register(c.path, c.name, c.kind);
    EXPECT_EQ(id & 0xFFu, c.subIndex);
    EXPECT_EQ((id & kZokxTextureIdSingle) != 0, c.single);
    // The record is stored under the shortened pair.
    EXPECT_EQ(m->Find(c.storedPath, c.storedName) >> 8, id >> 8);
    m->Release(c.path, c.name);
    EXPECT_EQ(m->Find(c.storedPath, c.storedName), 0u);
  }
}

TEST_F(TextureIdManagerTest, OverlongNamesAndPathsAreRefused) {
  const std::string longName = std::string(64, 'n') + "_#1";
  EXPECT_EQ(m->Register("p", longName.c_str(), 2), kZokxTextureIdFailed);
  EXPECT_EQ(m->Find("p", longName.c_str()), 0u);
  const std::string longPath = std::string(130, 'p') + "/x.zot";
  EXPECT_EQ(m->Register(longPath.c_str(), "tex_#1", 2), kZokxTextureIdFailed);
  // Without a suffix the strings are used as they are, whatever their length.
  EXPECT_NE(m->Register(longPath.c_str(), std::string(70, 'n').c_str(), 2), kZokxTextureIdFailed);
}

TEST_F(TextureIdManagerTest, NewBlocksContinueTheIds) {
  // Blocks of 4 records; record 0 is never handed out.
  std::vector<uint32_t> ids;
  for (int i = 0; i < 10; ++i) ids.push_back(m->Register("p", ("t" + std::to_string(i)).c_str(), 3));
  for (int i = 0; i < 10; ++i) EXPECT_EQ(ids[i] >> 8, uint32_t(i + 1));
}

TEST_F(TextureIdManagerTest, ConcurrentRegisterFindRelease) {
  // Load threads register and release while another thread finds.
  std::vector<std::thread> threads;
  for (int t = 0; t < 3; ++t) {
    threads.emplace_back([this, t] {
      for (int i = 0; i < 300; ++i) {
        const std::string name = "t" + std::to_string(t) + "_" + std::to_string(i % 7);
        const uint32_t id = m->Register("shared", name.c_str(), 2);
        EXPECT_EQ(m->Find("shared", name.c_str()), id);
        m->Release("shared", name.c_str());
      }
    });
  }
  for (std::thread& th : threads) th.join();
  for (int t = 0; t < 3; ++t)
    for (int i = 0; i < 7; ++i)
      EXPECT_EQ(m->Find("shared", ("t" + std::to_string(t) + "_" + std::to_string(i)).c_str()), 0u);
}
