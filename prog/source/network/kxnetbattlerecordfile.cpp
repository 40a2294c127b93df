#include "network/kxnetbattlerecordfile.h"

#include <cstring>

#include "zokxhash.h"

static_assert(sizeof(kxNetBattleRecord) == kNetBattleRecordCheckOffset, "the record fills the file up to its check");

uint32_t kxNetBattleRecordCheckValue(const uint8_t* file) {
  uint8_t copy[kNetBattleRecordFileSize];
  std::memcpy(copy, file, sizeof(copy));
  std::memset(copy + kNetBattleRecordCheckOffset, 0, 4);
  return NameCrc32(copy, static_cast<int32_t>(sizeof(copy)));
}

namespace {

uint32_t ReadU32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}

}  // namespace

void kxNetSealBattleRecord(uint8_t* file) {
  const uint32_t check = kxNetBattleRecordCheckValue(file);
  for (int i = 0; i < 4; ++i) file[kNetBattleRecordCheckOffset + i] = static_cast<uint8_t>(check >> (8 * i));
}

int32_t kxNetVerifyBattleRecord(int32_t mode, const uint8_t* file, kxNetBattleRecord* out) {
  if (mode != 0) return kNetRecordNotRead;
  if (file == nullptr) return kNetRecordMissing;
  if (ReadU32(file + kNetBattleRecordCheckOffset) != kxNetBattleRecordCheckValue(file)) return kNetRecordBadCheck;
  const uint16_t version = static_cast<uint16_t>(file[0] | file[1] << 8);
  if (version != kNetBattleRecordVersion) return kNetRecordBadVersion;
  if (out != nullptr) std::memcpy(static_cast<void*>(out), file, sizeof(kxNetBattleRecord));
  return kNetRecordValid;
}

void kxNetRepairBattleRecord(uint8_t* file) {
  std::memset(file, 0, kNetBattleRecordFileSize);
  file[0] = static_cast<uint8_t>(kNetBattleRecordVersion);
  kxNetSealBattleRecord(file);
}
