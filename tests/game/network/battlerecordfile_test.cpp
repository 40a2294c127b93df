// The "BattleRecord" file: its check value and what a read record verifies
// to, so that only an intact version-1 record is applied and a repaired one
// always verifies.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "network/kxnetbattlerecordfile.h"

namespace {

// A bitwise CRC-32/BZIP2 written out here, independent of the game's table.
uint32_t ReferenceCrc(const uint8_t* bytes, size_t size) {
  uint32_t crc = 0xFFFFFFFFu;
  for (size_t i = 0; i < size; ++i) {
    crc ^= static_cast<uint32_t>(bytes[i]) << 24;
    for (int bit = 0; bit < 8; ++bit) crc = (crc & 0x80000000u) != 0 ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
  }
  return crc ^ 0xFFFFFFFFu;
}

uint32_t StoredCheck(const uint8_t* file) {
  return file[32] | file[33] << 8 | file[34] << 16 | static_cast<uint32_t>(file[35]) << 24;
}

TEST(BattleRecordFile, CheckValueOfAFreshRecordIsTheCrcOfItsBytesWithTheCheckZero) {
  uint8_t file[kNetBattleRecordFileSize];
  std::memset(file, 0xAB, sizeof(file));  // the repair overwrites everything
  kxNetRepairBattleRecord(file);
  uint8_t expected[kNetBattleRecordFileSize] = {1};
  EXPECT_EQ(std::memcmp(file, expected, 32), 0) << "version 1 little-endian, every other field 0";
  EXPECT_EQ(StoredCheck(file), ReferenceCrc(expected, sizeof(expected)));
  EXPECT_EQ(kxNetBattleRecordCheckValue(file), ReferenceCrc(expected, sizeof(expected)))
      << "the stored check field does not take part";
}

TEST(BattleRecordFile, VerifyAnswers) {
  auto sealed = [](uint16_t version, uint32_t points) {
    std::vector<uint8_t> file(kNetBattleRecordFileSize, 0);
    file[0] = static_cast<uint8_t>(version);
    file[1] = static_cast<uint8_t>(version >> 8);
    file[3] = 1;  // penalty pending
    std::memcpy(file.data() + 28, &points, 4);
    kxNetSealBattleRecord(file.data());
    return file;
  };
  std::vector<uint8_t> corrupt = sealed(1, 500);
  corrupt[29] ^= 0x01;
  std::vector<uint8_t> badCheck = sealed(1, 500);
  badCheck[35] ^= 0x80;
  struct Case {
    const char* name;
    int32_t mode;
    std::vector<uint8_t> file;
    bool haveBuffer;
    int32_t result;
  };
  const Case cases[] = {
      {"intact version 1", 0, sealed(1, 500), true, kNetRecordValid},
      {"missing or short: zero-filled", 0, std::vector<uint8_t>(kNetBattleRecordFileSize, 0), true, kNetRecordBadCheck},
      {"a changed field", 0, corrupt, true, kNetRecordBadCheck},
      {"a changed check", 0, badCheck, true, kNetRecordBadCheck},
      {"version 2 with a correct check", 0, sealed(2, 500), true, kNetRecordBadVersion},
      {"no buffer", 0, {}, false, kNetRecordMissing},
      {"a write mode never verifies", 1, sealed(1, 500), true, kNetRecordNotRead},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kxNetBattleRecord record;
    record.battlePoints = 7;
    EXPECT_EQ(kxNetVerifyBattleRecord(c.mode, c.haveBuffer ? c.file.data() : nullptr, &record), c.result);
    EXPECT_EQ(record.battlePoints, c.result == kNetRecordValid ? 500u : 7u) << "only a valid record is copied";
    if (c.result == kNetRecordValid) {
      EXPECT_EQ(record.penaltyPending, 1);
    }
    if (c.haveBuffer && c.mode == 0 && c.result != kNetRecordValid) {
      std::vector<uint8_t> repaired = c.file;
      kxNetRepairBattleRecord(repaired.data());
      EXPECT_EQ(kxNetVerifyBattleRecord(0, repaired.data(), &record), kNetRecordValid);
      EXPECT_EQ(record.battlePoints, 0u);
      EXPECT_EQ(record.penaltyPending, 0);
    }
  }
}

}  // namespace
