#include "file/zokxsysfile.h"

#include <gtest/gtest.h>

#include <string>

#include "file/rxfilesystem.h"
#include "file/zokxcrifsmanager.h"
#include "file/zokxfilelayer.h"
#include "file/zokxfilemountmanager.h"
#include "memory/zokxmemory.h"
#include "testtempdir.h"

namespace {

int g_dialogs = 0;

// The file system as the engine starts it: mounts, then the middleware file
// system, whose set-up makes the device error table.
class SysFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rxCreateFileSystem();
    zokxFileMountManager::Create();
    ASSERT_EQ(zokxFileMountManager::Mount("sim:", tmp_.path().c_str()), 0);
    // Handles are opened under a device of this test's own, so tests in one
    // process never see each other's files.
    static int counter = 0;
    device_ = "sysf" + std::to_string(counter++) + ":";
    ASSERT_EQ(zokxFileMountManager::Mount(device_.c_str(), tmp_.path().c_str()), 0);
    zokxCriFsManager::Initialize();
    g_dialogs = 0;
    zokxSetSysFileErrorDialog([] { ++g_dialogs; });
  }
  void TearDown() override {
    zokxSetSysFileErrorDialog(nullptr);
    zokxCriFsManager::Finalize();
    zokxFileMountManager::Destroy();
  }
  int32_t Open(const char* name, const std::string& text) {
    EXPECT_TRUE(tmp_.WriteFile(name, text));
    const std::string utf8 = device_ + name;
    const std::wstring path(utf8.begin(), utf8.end());
    return zokxFileLayerOpen(path.c_str(), kZokxFileAccessRead, kZokxFileOpenExisting);
  }
  testsupport::TestTempDir tmp_;
  std::string device_;
};

TEST_F(SysFileTest, TheErrorTableComesAndGoesWithTheFileSystem) {
  ASSERT_NE(zokxSysFileErrorTable::Get(), nullptr);
  EXPECT_EQ(zokxSysFileGetErrorFlag(1), 0);
  zokxSysFileErrorTable::Get()->SetFlag(7, 1);
  zokxSysFileErrorTable::Get()->SetFlag(8, 2);
  zokxSysFileErrorTable::Get()->SetFlag(7, 3);  // the key's record changes
  EXPECT_EQ(zokxSysFileGetErrorFlag(7), 3);
  EXPECT_EQ(zokxSysFileGetErrorFlag(8), 2);
  EXPECT_EQ(zokxSysFileGetErrorFlag(9), 0);
  zokxCriFsManager::Finalize();
  EXPECT_EQ(zokxSysFileErrorTable::Get(), nullptr);
  EXPECT_EQ(zokxSysFileGetErrorFlag(7), 0);
}

TEST_F(SysFileTest, SeekMovesTheHandleWithSixtyFourBitPositions) {
  const int32_t h = Open("ten.bin", "0123456789");
  ASSERT_GT(h, 0);
  struct Case {
    int64_t position;
    int32_t origin;
    int64_t expected;
  } cases[] = {
      {4, kZokxSeekSet, 4},
      {3, kZokxSeekCur, 7},
      {-2, kZokxSeekCur, 5},
      {-3, kZokxSeekEnd, 7},
      {0, kZokxSeekEnd, 10},
      {6, 9, 6},                                   // any other origin is from the start
      {5000000000LL, kZokxSeekSet, 5000000000LL},  // past 4 GiB
  };
  for (const Case& c : cases)
    EXPECT_EQ(zokxSysFileSeek(h, static_cast<uint64_t>(c.position), c.origin), c.expected)
        << c.position << " from " << c.origin;
  EXPECT_EQ(zokxFileLayerSeek(h, 0, kZokxSeekCur), kZokxFileErrIo) << "beyond the 32-bit seek's range";
  EXPECT_EQ(zokxSysFileSeek(h, static_cast<uint64_t>(-20), kZokxSeekSet), -0x1000014);  // before the start
  EXPECT_EQ(g_dialogs, 0);
  EXPECT_EQ(zokxFileLayerClose(h), 0);
}

// A failed seek shows the file-error dialog only for a handle whose record
// in the device error table carries flag 1.
TEST_F(SysFileTest, AFailedSeekAsksTheErrorTableBeforeShowingTheDialog) {
  const int32_t h = Open("a.bin", "abc");
  ASSERT_GT(h, 0);
  ASSERT_EQ(zokxFileLayerClose(h), 0);
  EXPECT_EQ(zokxSysFileSeek(h, 0, kZokxSeekSet), -0x1000007);
  EXPECT_EQ(zokxSysFileSeek(0, 0, kZokxSeekSet), -0x1000007);
  EXPECT_EQ(zokxSysFileSeek(-3, 0, kZokxSeekSet), -0x1000007);
  EXPECT_EQ(g_dialogs, 0) << "empty table";

  zokxSysFileErrorTable::Get()->SetFlag(h, 2);
  EXPECT_EQ(zokxSysFileSeek(h, 0, kZokxSeekSet), -0x1000007);
  EXPECT_EQ(g_dialogs, 0) << "flag 2";
  zokxSysFileErrorTable::Get()->SetFlag(h, 1);
  EXPECT_EQ(zokxSysFileSeek(h, 0, kZokxSeekSet), -0x1000007);
  EXPECT_EQ(g_dialogs, 1) << "flag 1";

  const int32_t open = Open("b.bin", "abc");
  zokxSysFileErrorTable::Get()->SetFlag(open, 1);
  EXPECT_EQ(zokxSysFileSeek(open, 1, kZokxSeekSet), 1);
  EXPECT_EQ(g_dialogs, 1) << "a seek that works asks nothing";
  EXPECT_EQ(zokxFileLayerClose(open), 0);
}

TEST_F(SysFileTest, ReadSystemFileGivesTheBytesOrNothing) {
  ASSERT_TRUE(tmp_.WriteFile("pack.nsh", "PACK"));
  void* data = reinterpret_cast<void*>(1);
  int64_t size = -1;
  ASSERT_TRUE(zokxReadSystemFile("sim:pack.nsh", &data, &size));
  EXPECT_EQ(size, 4);
  EXPECT_EQ(std::string(static_cast<char*>(data), 4), "PACK");
  zokxDelete(data);

  data = reinterpret_cast<void*>(1);
  size = -1;
  EXPECT_FALSE(zokxReadSystemFile("sim:missing.nsh", &data, &size));
  EXPECT_EQ(data, nullptr);
  EXPECT_EQ(size, 0);
}

}  // namespace
