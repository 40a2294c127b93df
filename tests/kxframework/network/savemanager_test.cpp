#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "gameservice/gameservice.h"
#include "network/kxsavemanager.h"
#include "testtempdir.h"

namespace gs = platform::gameservice;

namespace {

class SaveManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gs::SetStorageFolder((dir_ / "save").c_str());
    ASSERT_TRUE(manager_.Startup());
  }
  void TearDown() override {
    manager_.Shutdown();
    gs::SetStorageFolder(nullptr);
    gs::SetStorageFault(gs::StorageFault::kNone);
    gs::SetStorageFreeSpaceOverride(UINT64_MAX);
  }
  testsupport::TestTempDir dir_;
  kxSaveManager manager_;
};

TEST(SaveScramble, UndoesItselfAndChangesTheBytes) {
  for (size_t n = 0; n <= 9; ++n) {
    std::vector<uint8_t> data(n);
    for (size_t i = 0; i < n; ++i) data[i] = static_cast<uint8_t>(i * 31 + 5);
    std::vector<uint8_t> copy = data;
    ScrambleSaveBuffer(copy.data(), copy.size());
    if (n >= 4) {
      EXPECT_NE(copy, data) << n;
    }
    ScrambleSaveBuffer(copy.data(), copy.size());
    EXPECT_EQ(copy, data) << n;
  }
}

TEST_F(SaveManagerTest, WriteThenReadWithScramblingReturnsTheImage) {
  std::vector<uint8_t> image(5000);
  for (size_t i = 0; i < image.size(); ++i) image[i] = static_cast<uint8_t>(i ^ (i >> 8));
  EXPECT_EQ(manager_.RequestWrite("MIRUQEL.S", image.data(), image.size(), true), 1);
  image[0] ^= 0xFF;  // the data were copied when queued
  image[0] ^= 0xFF;
  manager_.WaitUntilIdle();
  EXPECT_TRUE(manager_.IsWriteIdle());
  EXPECT_EQ(manager_.GetWriteResult("MIRUQEL.S"), 0);
  EXPECT_NE(dir_.ReadFile("save/MIRUQEL.S"), std::string(image.begin(), image.end())) << "stored scrambled";

  std::vector<uint8_t> back(image.size());
  EXPECT_EQ(manager_.RequestRead("MIRUQEL.S", back.data(), back.size(), true), 1);
  manager_.WaitUntilIdle();
  EXPECT_TRUE(manager_.IsReadIdle());
  EXPECT_EQ(manager_.GetReadResult("MIRUQEL.S"), 0);
  EXPECT_EQ(back, image);
}

TEST_F(SaveManagerTest, ResultsPerFile) {
  std::vector<uint8_t> buffer(64);
  manager_.RequestRead("MIRUQEL.S", buffer.data(), buffer.size(), false);
  manager_.WaitUntilIdle();
  EXPECT_EQ(manager_.GetReadResult("MIRUQEL.S"), 2) << "missing";
  EXPECT_EQ(manager_.GetReadResult("OTHER.S"), 0) << "never read";

  ASSERT_TRUE(dir_.WriteFile("save/MIRUQEL.S", std::vector<uint8_t>(10, 1)));
  manager_.RequestRead("MIRUQEL.S", buffer.data(), buffer.size(), false);
  manager_.WaitUntilIdle();
  EXPECT_EQ(manager_.GetReadResult("MIRUQEL.S"), 1392) << "short";

  gs::SetStorageFault(gs::StorageFault::kRename);
  testing::internal::CaptureStderr();
  manager_.RequestWrite("MIRUQEL.S", buffer.data(), buffer.size(), false);
  manager_.WaitUntilIdle();
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(manager_.GetWriteResult("MIRUQEL.S"), 1920);
  gs::SetStorageFreeSpaceOverride(10);
  gs::SetStorageFault(gs::StorageFault::kFsync);
  testing::internal::CaptureStderr();
  manager_.RequestWrite("MIRUQEL.S", buffer.data(), buffer.size(), false);
  manager_.WaitUntilIdle();
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(manager_.GetWriteResult("MIRUQEL.S"), 112);
  EXPECT_EQ(dir_.ReadFile("save/MIRUQEL.S"), std::string(10, '\1')) << "the old file stays";

  manager_.RequestDelete("MIRUQEL.S");
  manager_.WaitUntilIdle();
  EXPECT_TRUE(manager_.IsDeleteIdle());
  EXPECT_EQ(manager_.GetDeleteResult("MIRUQEL.S"), 0);
  EXPECT_FALSE(gs::StorageExists("MIRUQEL.S"));
}

}  // namespace
