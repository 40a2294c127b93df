#pragma once
// The stored form of the local player's battle record, the remote-storage
// file "BattleRecord": the 32-byte record followed by a check value, the
// CRC-32 (as NameCrc32) of all 36 bytes with the check field 0.

#include <cstddef>
#include <cstdint>

#include "network/kxnetplayerrecord.h"

inline constexpr char kNetBattleRecordFileName[] = "BattleRecord";
inline constexpr size_t kNetBattleRecordFileSize = 36;
inline constexpr size_t kNetBattleRecordCheckOffset = 32;
inline constexpr uint16_t kNetBattleRecordVersion = 1;

enum kxNetBattleRecordCheck : int32_t {
  kNetRecordValid = 0,
  kNetRecordNotRead = 1,  // the sync did not read the record (any mode but 0)
  kNetRecordMissing = 2,  // no buffer
  kNetRecordBadCheck = 3,
  kNetRecordBadVersion = 4,
};

// The check value of a 36-byte file (its check field taken as 0).
uint32_t kxNetBattleRecordCheckValue(const uint8_t* file);
// Writes the check value into the file's check field.
void kxNetSealBattleRecord(uint8_t* file);
// Verifies a file read in `mode`; on kNetRecordValid the record is copied
// to `out` (when given).
int32_t kxNetVerifyBattleRecord(int32_t mode, const uint8_t* file, kxNetBattleRecord* out);
// A fresh file: version 1, every other field 0, sealed.
void kxNetRepairBattleRecord(uint8_t* file);
