// The synchronous online storage over real files in a temporary folder.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "gameservice/gameservice.h"
#include "network/kxnetonlinestorage.h"
#include "testtempdir.h"

namespace gs = platform::gameservice;

namespace {

class OnlineStorageTest : public ::testing::Test {
 protected:
  void SetUp() override { gs::SetStorageFolder((dir_ / "remote").c_str()); }
  void TearDown() override {
    gs::SetStorageFolder(nullptr);
    gs::SetStorageFault(gs::StorageFault::kNone);
    gs::SetCloudEnabledForApp(true);
    gs::SetCloudEnabledForAccount(true);
  }
  testsupport::TestTempDir dir_;
  kxNetOnlineStorage storage_;
};

TEST_F(OnlineStorageTest, WriteThenReadScrambledRestoresTheRecord) {
  std::vector<uint8_t> record(36);
  for (size_t i = 0; i < record.size(); ++i) record[i] = static_cast<uint8_t>(i + 1);
  EXPECT_TRUE(storage_.WriteFile(0, record.data(), "BattleRecord", record.size(), true));
  EXPECT_EQ(storage_.GetResult(), kxNetOnlineStorage::kOk);
  EXPECT_EQ(storage_.GetLastOperation(), kxNetOnlineStorage::kWrite);
  EXPECT_NE(dir_.ReadFile("remote/BattleRecord"), std::string(record.begin(), record.end())) << "stored scrambled";
  std::vector<uint8_t> back(record.size());
  int32_t got = -1;
  EXPECT_TRUE(storage_.ReadFile(0, back.data(), "BattleRecord", back.size(), &got, true));
  EXPECT_EQ(got, 36);
  EXPECT_EQ(back, record);
  EXPECT_EQ(storage_.GetLastOperation(), kxNetOnlineStorage::kRead);
}

TEST_F(OnlineStorageTest, ReadAnswers) {
  struct Case {
    const char* name;
    bool app, account;
    const char* fileBytes;  // null: no file
    bool answer;
    int32_t result;
    std::vector<uint8_t> buffer;
  };
  const std::vector<uint8_t> untouched(8, 0xAB);
  const Case cases[] = {
      {"cloud disabled for the account", true, false, "12345678", false, 1, untouched},
      {"cloud disabled for the game", false, true, "12345678", false, 1, untouched},
      {"missing file", true, true, nullptr, false, 0, untouched},
      {"short file: all zero", true, true, "123", true, 0, std::vector<uint8_t>(8, 0)},
      {"whole file", true, true, "12345678", true, 0, std::vector<uint8_t>{'1', '2', '3', '4', '5', '6', '7', '8'}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gs::SetCloudEnabledForApp(c.app);
    gs::SetCloudEnabledForAccount(c.account);
    gs::StorageDelete("R");
    if (c.fileBytes != nullptr) {
      ASSERT_TRUE(dir_.WriteFile("remote/R", std::string(c.fileBytes)));
    }
    std::vector<uint8_t> buffer = untouched;
    EXPECT_EQ(storage_.ReadFile(0, buffer.data(), "R", buffer.size(), nullptr, false), c.answer);
    EXPECT_EQ(storage_.GetResult(), c.result);
    EXPECT_EQ(buffer, c.buffer);
  }
}

// A refused write answers false and says so in the result, which is all the
// record-sync callers read; a later good write clears it.
TEST_F(OnlineStorageTest, ARefusedWriteSetsResultTwo) {
  const std::vector<uint8_t> record(36, 9);
  gs::SetStorageFault(gs::StorageFault::kRename);
  testing::internal::CaptureStderr();
  EXPECT_FALSE(storage_.WriteFile(0, record.data(), "BattleRecord", record.size(), true));
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(storage_.GetResult(), kxNetOnlineStorage::kWriteRefused);
  EXPECT_FALSE(gs::StorageExists("BattleRecord"));
  EXPECT_TRUE(storage_.WriteFile(0, record.data(), "BattleRecord", record.size(), true));
  EXPECT_EQ(storage_.GetResult(), kxNetOnlineStorage::kOk);
}

}  // namespace
