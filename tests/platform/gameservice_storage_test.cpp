#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "gameservice/gameservice.h"
#include "testtempdir.h"

namespace gs = platform::gameservice;

namespace {

class SaveStorageTest : public ::testing::Test {
 protected:
  void SetUp() override { gs::SetStorageFolder((dir_ / "save").c_str()); }
  void TearDown() override {
    gs::SetStorageFolder(nullptr);
    gs::SetStorageFault(gs::StorageFault::kNone);
    gs::SetStorageFreeSpaceOverride(UINT64_MAX);
  }
  static std::vector<uint8_t> Bytes(size_t size, uint8_t seed) {
    std::vector<uint8_t> v(size);
    for (size_t i = 0; i < size; ++i) v[i] = static_cast<uint8_t>(seed + i * 7);
    return v;
  }
  bool TempExists() const {
    struct stat info;
    return ::stat((dir_ / "save/MIRUQEL.S.tmp").c_str(), &info) == 0;
  }
  testsupport::TestTempDir dir_;
};

TEST_F(SaveStorageTest, WriteMakesTheFolderAndReadsBack) {
  const std::vector<uint8_t> data = Bytes(4096, 3);
  EXPECT_FALSE(gs::StorageExists("MIRUQEL.S"));
  ASSERT_EQ(gs::StorageWrite("MIRUQEL.S", data.data(), data.size()), gs::kStorageOk);
  EXPECT_TRUE(gs::StorageExists("MIRUQEL.S"));
  EXPECT_FALSE(TempExists());
  std::vector<uint8_t> out;
  EXPECT_EQ(gs::StorageRead("MIRUQEL.S", data.size(), out), gs::kStorageOk);
  EXPECT_EQ(out, data);
  EXPECT_EQ(gs::StorageDelete("MIRUQEL.S"), gs::kStorageOk);
  EXPECT_FALSE(gs::StorageExists("MIRUQEL.S"));
  EXPECT_EQ(gs::StorageDelete("MIRUQEL.S"), gs::kStorageOk);
}

TEST_F(SaveStorageTest, ReadResults) {
  std::vector<uint8_t> out;
  EXPECT_EQ(gs::StorageRead("MIRUQEL.S", 16, out), gs::kStorageMissing);
  ASSERT_TRUE(dir_.WriteFile("save/MIRUQEL.S", Bytes(10, 1)));
  EXPECT_EQ(gs::StorageRead("MIRUQEL.S", 16, out), gs::kStorageDamaged) << "short file";
  gs::SetStorageFault(gs::StorageFault::kReadOpen);
  EXPECT_EQ(gs::StorageRead("MIRUQEL.S", 10, out), gs::kStorageDamaged) << "existing file that cannot be opened";
  EXPECT_EQ(gs::StorageRead("MIRUQEL.S", 10, out), gs::kStorageOk);
  EXPECT_EQ(gs::StorageRead("../x", 10, out), gs::kStorageMissing) << "names never leave the folder";

  // The whole file whatever its length (the copy of a damaged save).
  EXPECT_EQ(gs::StorageReadAll("MIRUQEL.S", out), gs::kStorageOk);
  EXPECT_EQ(out, Bytes(10, 1));
  EXPECT_EQ(gs::StorageReadAll("MIRUQEL.S.bad", out), gs::kStorageMissing);
  EXPECT_TRUE(out.empty());
  EXPECT_EQ(gs::StorageReadAll("../x", out), gs::kStorageMissing);
}

// Every failing step keeps the previous file byte for byte, leaves no
// temporary file and reports 1920, or 112 when the free space is below the
// data.
TEST_F(SaveStorageTest, FailedWritesKeepThePreviousFile) {
  struct Row {
    const char* name;
    gs::StorageFault fault;
  };
  const Row rows[] = {
      {"open", gs::StorageFault::kOpen},
      {"write", gs::StorageFault::kWrite},
      {"fsync", gs::StorageFault::kFsync},
      {"rename", gs::StorageFault::kRename},
  };
  const std::vector<uint8_t> old = Bytes(2048, 9);
  const std::vector<uint8_t> next = Bytes(2048, 77);
  ASSERT_EQ(gs::StorageWrite("MIRUQEL.S", old.data(), old.size()), gs::kStorageOk);
  for (const bool full : {false, true}) {
    gs::SetStorageFreeSpaceOverride(full ? next.size() - 1 : UINT64_MAX);
    for (const Row& r : rows) {
      gs::SetStorageFault(r.fault);
      testing::internal::CaptureStderr();
      EXPECT_EQ(gs::StorageWrite("MIRUQEL.S", next.data(), next.size()), full ? gs::kStorageFull : gs::kStorageFailed)
          << r.name;
      const std::string err = testing::internal::GetCapturedStderr();
      EXPECT_EQ(err.rfind("gameservice: ", 0), 0u) << r.name << ": " << err;
      EXPECT_NE(err.find("; the save was not written\n"), std::string::npos) << r.name << ": " << err;
      EXPECT_FALSE(TempExists()) << r.name;
      std::vector<uint8_t> out;
      EXPECT_EQ(gs::StorageRead("MIRUQEL.S", old.size(), out), gs::kStorageOk) << r.name;
      EXPECT_EQ(out, old) << r.name;
    }
  }
}

// A write killed after the temporary file got its data leaves the old file;
// the next write replaces the stale temporary file and lands whole.
TEST_F(SaveStorageTest, KilledWriteLeavesOldOrNew) {
  const std::vector<uint8_t> old = Bytes(1000, 1);
  const std::vector<uint8_t> next = Bytes(1000, 2);
  ASSERT_EQ(gs::StorageWrite("MIRUQEL.S", old.data(), old.size()), gs::kStorageOk);
  gs::SetStorageFault(gs::StorageFault::kKillAfterData);
  EXPECT_NE(gs::StorageWrite("MIRUQEL.S", next.data(), next.size()), gs::kStorageOk);
  std::vector<uint8_t> out;
  ASSERT_EQ(gs::StorageRead("MIRUQEL.S", old.size(), out), gs::kStorageOk);
  EXPECT_EQ(out, old);
  ASSERT_EQ(gs::StorageWrite("MIRUQEL.S", next.data(), next.size()), gs::kStorageOk);
  ASSERT_EQ(gs::StorageRead("MIRUQEL.S", next.size(), out), gs::kStorageOk);
  EXPECT_EQ(out, next);
  EXPECT_FALSE(TempExists());
}

TEST_F(SaveStorageTest, FolderComesFromSettingsElseXdg) {
  gs::SetStorageFolder(nullptr);
  const char* oldXdg = std::getenv("XDG_DATA_HOME");
  const std::string savedXdg = oldXdg != nullptr ? oldXdg : "";
  setenv("XDG_DATA_HOME", (dir_ / "xdg").c_str(), 1);
  EXPECT_EQ(gs::GetStorageFolder(), dir_ / "xdg/qel/0/remote") << "no service: account 0";
  ASSERT_TRUE(dir_.WriteFile("gs.ini", std::string("[storage]\nfolder=") + (dir_ / "mine") + "\n"));
  ASSERT_TRUE(gs::Start((dir_ / "gs.ini").c_str()));
  EXPECT_EQ(gs::GetStorageFolder(), dir_ / "mine");
  gs::Shutdown();
  gs::SetStorageSettingsFolder("");
  if (oldXdg != nullptr) {
    setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
  } else {
    unsetenv("XDG_DATA_HOME");
  }
}

}  // namespace
