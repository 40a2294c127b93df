// A "BattleRecord" file as remote storage hands it back: any bytes (a short
// read zero-filled, as the storage leaves it) verify to one of the known
// answers; a valid one keeps version 1, and a repaired file always verifies.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "network/kxnetbattlerecordfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 4096) return 0;
  uint8_t file[kNetBattleRecordFileSize] = {};
  std::memcpy(file, data, size < sizeof(file) ? size : sizeof(file));
  kxNetBattleRecord record;
  record.version = 0;
  const int32_t check = kxNetVerifyBattleRecord(0, file, &record);
  if (check != kNetRecordValid && check != kNetRecordBadCheck && check != kNetRecordBadVersion) __builtin_trap();
  if (check == kNetRecordValid && record.version != kNetBattleRecordVersion) __builtin_trap();
  if (check != kNetRecordValid) {
    kxNetRepairBattleRecord(file);
    if (kxNetVerifyBattleRecord(0, file, &record) != kNetRecordValid || record.battlePoints != 0) __builtin_trap();
  }
  return 0;
}
