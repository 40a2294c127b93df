#pragma once
// Builds the payload of the "SupportCharaParam" binary chunk (little-endian):
// a 16-byte header {version, record count, u64 offset of the first record
// from byte 8}, 144-byte records (the version-1001 layout, or from version
// 1000 down the old one without the reversal stock), then the names the
// records point at (u64 offsets from each record's start), and the container
// "data/param/battle/SupportCharaParam.bin.tgbin" that carries it.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "gamedatafolder.h"

namespace testsupport {

struct SupportCharaParamRecord {
  std::string name;  // "" is written as name offset 0
  int32_t bombStock = 2;
  int32_t reversalStock = 1;  // not written in the old layout
  std::array<int32_t, 3> normalEntry{};
  std::array<int32_t, 3> reversalEntry{};
  int32_t companionKind = 0;
  int32_t attackKind = 3;
  int32_t actionA = 1, buttonA = 1;  // raw file numbers
  int32_t level = 0;
  int32_t actionB = 0, buttonB = 0;
  int32_t actionC = 0, buttonC = 0;
  int32_t cpuRange = 0;
  // DEFAULT, VERYEASY, EASY, HARD, VERYHARD: neutral, combo, reversal.
  std::array<std::array<int32_t, 3>, 5> chances{};
  int32_t selectIconFrame = 0;
};

class SupportCharaParamBuilder {
 public:
  static constexpr size_t kHeaderSize = 16;
  static constexpr size_t kRecordSize = 144;

  explicit SupportCharaParamBuilder(uint32_t version = 1001) : version_(version) {}
  SupportCharaParamBuilder& Add(const SupportCharaParamRecord& record) {
    records_.push_back(record);
    return *this;
  }
  // The record count written in the header (default: the records added).
  SupportCharaParamBuilder& DeclareCount(uint32_t count) {
    declaredCount_ = count;
    countSet_ = true;
    return *this;
  }
  std::vector<uint8_t> Build() const;

  // Byte position of record r's field at `offset` in a built payload.
  static size_t RecordField(size_t r, size_t offset) { return kHeaderSize + r * kRecordSize + offset; }
  static void PutU32(std::vector<uint8_t>& payload, size_t at, uint32_t value);
  static void PutU64(std::vector<uint8_t>& payload, size_t at, uint64_t value);

 private:
  uint32_t version_;
  std::vector<SupportCharaParamRecord> records_;
  uint32_t declaredCount_ = 0;
  bool countSet_ = false;
};

// The container of the table: one binary chunk "SupportCharaParam".
std::vector<uint8_t> BuildSupportCharaParamContainer(const std::vector<uint8_t>& payload);
// The game's table file: a support row for each of the given codes.
GameDataFile BuildSupportCharaParamFile(const std::vector<std::string>& codes);

}  // namespace testsupport
