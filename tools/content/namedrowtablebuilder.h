#pragma once
// Builds the payloads of the named-row parameter tables (the player colour
// table and the three arcade tables): a 16-byte header {unused, u32 row
// count, u64 offset of the first row counted from its own field}, rows of a
// fixed size back to back, each {u64 offset of its name counted from the
// row's first byte (0 for ""), the row's values}, then the zero-terminated
// names. For truncation tests the declared count can differ from the rows
// written and the payload can be cut to a length.
//
// BuildModeParamFiles() gives the game's data folder its colour table (the
// synthetic fighter's costume 0 in four colours) and arcade tables (five
// CPU difficulty rows, "JUDGE_TOTAL_8" and a few rewards).

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "gamedatafolder.h"

namespace testsupport {

class NamedRowTableBuilder {
 public:
  static constexpr size_t kHeaderSize = 16;

  explicit NamedRowTableBuilder(size_t rowSize) : rowSize_(rowSize) {}

  // A row of 32-bit values after its name offset (the rest of the row is
  // zero).
  NamedRowTableBuilder& Add(const std::string& name, const std::vector<int32_t>& values);
  // The row count written into the header instead of the number of rows.
  NamedRowTableBuilder& DeclareCount(uint32_t count) {
    declared_ = count;
    return *this;
  }
  std::vector<uint8_t> Build() const;
  // The first `length` bytes of Build().
  std::vector<uint8_t> BuildCut(size_t length) const;
  // The payload wrapped in a container holding one binary chunk.
  std::vector<uint8_t> Container(const char* chunkName) const;

  // Offset of row `index` in the payload.
  static size_t RowOffset(size_t rowSize, size_t index) { return kHeaderSize + rowSize * index; }

  // The four tables' row layouts.
  static NamedRowTableBuilder PlayerColors() { return NamedRowTableBuilder(24); }
  static NamedRowTableBuilder ArcadeCpu() { return NamedRowTableBuilder(40); }
  static NamedRowTableBuilder ArcadeResult() { return NamedRowTableBuilder(32); }
  static NamedRowTableBuilder ArcadeReward() { return NamedRowTableBuilder(40); }
  NamedRowTableBuilder& AddColour(const std::string& code, int32_t costume, int32_t red, int32_t green, int32_t blue) {
    return Add(code, {costume, red, green, blue});
  }
  NamedRowTableBuilder& AddReward(const std::string& name, int32_t difficulty, const std::array<int32_t, 5>& required,
                                  int32_t gold) {
    return Add(name, {difficulty, required[0], required[1], required[2], required[3], required[4], gold});
  }

 private:
  struct Row {
    std::string name;
    std::vector<int32_t> values;
  };
  size_t rowSize_;
  std::vector<Row> rows_;
  std::optional<uint32_t> declared_;
};

// The colour table and the three arcade tables of the game's data folder.
std::vector<GameDataFile> BuildModeParamFiles();

}  // namespace testsupport
