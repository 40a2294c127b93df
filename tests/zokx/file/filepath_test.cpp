#include "file/zokxfilepath.h"
#include "file/zokxfilepathcheck.h"

#include <gtest/gtest.h>

#include "file/rxfilesystem.h"

#include <unistd.h>

#include <string>

#include "file/zokxfileaccess.h"
#include "file/zokxfilemountmanager.h"
#include "file/zokxtexturegroupidpool.h"

namespace {

TEST(FilePath, SplitsIntoDeviceDirectoryNameAndExtension) {
  struct Case {
    const char* path;
    const char *device, *directory, *name, *extension;
  };
  const Case cases[] = {
      {"sim:data\\chara\\a.b.tgbin", "sim:", "data/chara/", "a.b", ".tgbin"},
      {"data/x.y/z", "", "data/x.y/", "z", ""},
      {"plain", "", "", "plain", ""},
      {"disc:", "disc:", "", "", ""},
      {"dir/sub/", "", "dir/sub/", "", ""},
      {"a:b:c/d.e", "a:", "b:c/", "d", ".e"},
      {".hidden", "", "", "", ".hidden"},
      {"", "", "", "", ""},
      {nullptr, "", "", "", ""},
  };
  zokxFilePath p;
  p.Split("sim:old/state.x");  // every Split starts from empty parts
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path ? c.path : "(null)");
    p.Split(c.path);
    EXPECT_STREQ(p.GetDevice(), c.device);
    EXPECT_STREQ(p.GetDirectory(), c.directory);
    EXPECT_STREQ(p.GetName(), c.name);
    EXPECT_STREQ(p.GetExtension(), c.extension);
  }
}

TEST(FilePath, JoinReplacesNullPartsByItsOwn) {
  zokxFilePath p;
  p.Split("data\\chara\\a.b.tgbin");
  EXPECT_STREQ(p.Join("sim:", nullptr, nullptr, nullptr), "sim:data/chara/a.b.tgbin");
  EXPECT_STREQ(p.Join(nullptr, nullptr, "c", ".zot"), "data/chara/c.zot");
  EXPECT_STREQ(p.GetJoined(), "data/chara/c.zot");
  p.Clear();
  EXPECT_STREQ(p.Join(nullptr, nullptr, nullptr, nullptr), "");
}

class MountTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rxCreateFileSystem();  // the platform file system, as the platform start-up makes it
    zokxFileMountManager::Create();
  }
  void TearDown() override { zokxFileMountManager::Destroy(); }
};

// A device mounted again keeps its one entry, now with the new directory
// (a long one, past the strings' inline buffer).
TEST_F(MountTest, MountingADeviceAgainReplacesItsDirectory) {
  ASSERT_EQ(zokxFileMountManager::Mount("disc:", "/first/"), 0);
  const uint32_t entries = zokxFileMountManager::GetEntryCount();
  ASSERT_EQ(zokxFileMountManager::Mount("disc:", "/a/directory/longer/than/fifteen/"), 0);
  EXPECT_EQ(zokxFileMountManager::GetEntryCount(), entries);
  const zokxFileMountEntry* e = zokxFileMountManager::FindMount("disc:data/a");
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->deviceName, "disc:");
  EXPECT_EQ(e->directory, "/a/directory/longer/than/fifteen/");
}

TEST_F(MountTest, FindAndResolve) {
  ASSERT_EQ(zokxFileMountManager::Mount("sim:", "/game/"), 0);
  ASSERT_EQ(zokxFileMountManager::Mount("disc:", "/game/"), 0);
  ASSERT_EQ(zokxFileMountManager::Mount("sim:", "/other/"), 0);  // replaces the directory

  const zokxFileMountEntry* r = zokxFileMountManager::FindMount("xx/sim:data/a");  // anywhere in the path
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->deviceName, "sim:");
  EXPECT_EQ(zokxFileMountManager::FindMount("data/a"), nullptr);

  struct Case {
    const char* path;
    bool binder;
    bool ok;
    const char* out;
  };
  const Case cases[] = {
      {"sim:data/a.txt", false, true, "/other/data/a.txt"},
      {"disc:data/a.txt", false, true, "/game/data/a.txt"},
      {"sim:data/a.txt", true, true, "data/a.txt"},
      {"data/a.txt", false, true, "data/a.txt"},  // no device: unchanged
      {"sim:data/../../etc/passwd", false, false, ""},
      {"sim:..", false, false, ""},
      {"..\\x", true, false, ""},
      {"/etc/passwd", false, false, ""},
      {"\\x", false, false, ""},
      {"sim:data/..x/a..", false, true, "/other/data/..x/a.."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    zokxString out("stale");
    const int dummy = 0;
    EXPECT_EQ(c.binder ? zokxFileMountManager::ResolvePathForBinder(&dummy, c.path, &out)
                       : zokxFileMountManager::ResolvePath(c.path, &out),
              c.ok);
    EXPECT_EQ(out, c.out);
  }
}

TEST_F(MountTest, StandardDevices) {
  zokxMountStandardDevices();
  char cwd[4096];
  ASSERT_NE(::getcwd(cwd, sizeof cwd), nullptr);
  const std::string root = std::string(cwd) + "/";
  zokxString out;
  ASSERT_TRUE(zokxFileMountManager::ResolvePath("sim:data/a.txt", &out));
  EXPECT_EQ(std::string(out.c_str()), root + "data/a.txt");
  ASSERT_TRUE(zokxFileMountManager::ResolvePath("disc:data/a.txt", &out));
  EXPECT_EQ(std::string(out.c_str()), root + "data/a.txt");
  ASSERT_TRUE(zokxFileMountManager::ResolvePath("update:x", &out));
  EXPECT_EQ(out, "UPDATE:\\x");
}

TEST(TextureGroupIdPool, TakesLowestFreeIdAndRunsOut) {
  zokxTextureGroupIdPool pool;
  EXPECT_EQ(pool.Take(), 0);
  EXPECT_EQ(pool.Take(), 1);
  EXPECT_EQ(pool.Take(), 2);
  pool.Give(1);
  EXPECT_EQ(pool.Take(), 1);
  for (int expected = 3; expected < 512; ++expected) ASSERT_EQ(pool.Take(), expected);
  EXPECT_EQ(pool.Take(), -1);
  pool.Give(300);
  pool.Give(-1);  // ignored
  pool.Give(512);
  EXPECT_EQ(pool.Take(), 300);
  EXPECT_EQ(pool.Take(), -1);
}

TEST(FormatFileTime, WritesTheTimeGiven) {
  char text[32];
  zokxFileTime t{0, 5, 4, 3, 2, 1, 2026};
  FormatFileTime(text, sizeof text, &t);
  EXPECT_STREQ(text, "2026/01/02/03/04/05");
  t = zokxFileTime{0, 59, 59, 23, 31, 12, 999};
  FormatFileTime(text, sizeof text, &t);
  EXPECT_STREQ(text, " 999/12/31/23/59/59");
  FormatFileTime(text, sizeof text, nullptr);
  EXPECT_STREQ(text, "   0/00/00/00/00/00");
  char small[8];
  FormatFileTime(small, sizeof small, &t);  // cut to the buffer
  EXPECT_STREQ(small, " 999/12");
  FormatFileTime(nullptr, 0, &t);
}

}  // namespace

// The paths messages name: as the data folder holds them, whatever device
// the game read them through.
TEST(ShownDataPath, ADevicePrefixAndItsSlashesAreLeftOut) {
  struct Case {
    const char* path;
    const char* shown;
  } const cases[] = {
      {"disc:data/sound/PC/common.tgbin", "data/sound/PC/common.tgbin"},
      {"ROOT:/data/error64x64.dds", "data/error64x64.dds"},
      {"sim:data/launch/data.cpk", "data/launch/data.cpk"},
      {"data/ui/cmn/cmn.tgbin", "data/ui/cmn/cmn.tgbin"},
      {"data/a:b", "data/a:b"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_STREQ(zokxShownDataPath(c.path), c.shown) << c.path;
  EXPECT_STREQ(zokxShownDataPath(nullptr), "");
}
