#pragma once
// Builds the payload of the "SupportItemParam" binary chunk: a 16-byte header
// {unused, row count, 64-bit first-row offset relative to its field}, 152-byte
// rows, then the zero-terminated texts the rows point at with self-relative
// 64-bit offsets.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

struct SupportItemParamEffect {
  int32_t conditionId = -1;
  std::array<int32_t, 5> arguments{};
  int32_t target = 0;
};

struct SupportItemParamRow {
  int32_t id = 0;
  std::array<int32_t, 4> values{};
  int32_t itemNumber = 0;
  std::array<std::string, 4> texts;  // "" is written as offset 0
  SupportItemParamEffect effects[2];
  std::array<int32_t, 3> flagWords{};
  int32_t afterFlags = 0;
  int32_t availability = 1;
  int32_t last = 0;
};

class SupportItemParamBuilder {
 public:
  static constexpr size_t kHeaderSize = 16;
  static constexpr size_t kRowSize = 152;
  static constexpr size_t kTextField0 = 40;  // then 48, 56, 64

  SupportItemParamBuilder& Add(const SupportItemParamRow& row) {
    rows_.push_back(row);
    return *this;
  }
  std::vector<uint8_t> Build() const;

  // Byte position of row `r`'s field at `offset` in a built payload.
  static size_t RowField(size_t r, size_t offset) { return kHeaderSize + r * kRowSize + offset; }
  static void PutI32(std::vector<uint8_t>& payload, size_t at, int32_t value);
  static void PutI64(std::vector<uint8_t>& payload, size_t at, int64_t value);
  static int64_t GetI64(const std::vector<uint8_t>& payload, size_t at);

 private:
  std::vector<SupportItemParamRow> rows_;
};

}  // namespace testsupport
