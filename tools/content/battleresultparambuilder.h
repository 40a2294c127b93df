#pragma once
// Builds the payload of the "BattleResultParam" binary chunk: a 16-byte
// header {unused, row count, 64-bit offset of the rows relative to its
// field}, 32-byte rows {64-bit name offset relative to the row, five 32-bit
// values, unused}, then the zero-terminated names. Container() wraps it in
// "data/param/battle/BattleResultParam.bin.tgbin"'s container.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

struct BattleResultParamRow {
  std::string name;  // "" is written as offset 0
  std::array<int32_t, 5> values{};
};

class BattleResultParamBuilder {
 public:
  static constexpr size_t kHeaderSize = 16;
  static constexpr size_t kRowSize = 32;
  static constexpr const char* kPath = "data/param/battle/BattleResultParam.bin.tgbin";
  static constexpr const char* kChunkName = "BattleResultParam";

  BattleResultParamBuilder& Add(const std::string& name, const std::array<int32_t, 5>& values) {
    rows_.push_back({name, values});
    return *this;
  }
  std::vector<uint8_t> Build() const;
  std::vector<uint8_t> Container() const;

  // A complete synthetic table: grade thresholds for time, life, quality
  // and total, the points per grade, the gold per grade and the quality
  // values of the round marks.
  static BattleResultParamBuilder Synthetic();

 private:
  std::vector<BattleResultParamRow> rows_;
};

}  // namespace testsupport
