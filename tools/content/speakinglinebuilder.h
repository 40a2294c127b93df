#pragma once
// Builds the payload of the "SpeakingLineParam" binary chunk: a 16-byte
// header {unused, record count, 64-bit record-array offset relative to its
// field}, 40-byte records {kind, variant, four 64-bit self-relative offsets
// of the first code, second code, first line and second line}, then the
// zero-terminated texts. An empty text is written as offset 0.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "gamedatafolder.h"

namespace testsupport {

struct SpeakingLineRecord {
  int32_t kind = 1;     // 1 battle start, 2 round win, 3 battle win, 4, 5
  int32_t variant = 0;  // 1: second line set
  std::string codes[2];
  std::string lines[2];
};

class SpeakingLineBuilder {
 public:
  static constexpr size_t kHeaderSize = 16;
  static constexpr size_t kRecordSize = 40;
  static constexpr size_t kFirstStringField = 8;  // then 16, 24, 32

  SpeakingLineBuilder& Add(const SpeakingLineRecord& record) {
    records_.push_back(record);
    return *this;
  }
  std::vector<uint8_t> Build() const;

  // Byte position of record `r`'s field at `offset` in a built payload.
  static size_t RecordField(size_t r, size_t offset) { return kHeaderSize + r * kRecordSize + offset; }

 private:
  std::vector<SpeakingLineRecord> records_;
};

// "data/param/battle/SpeakingLineParam.bin.tgbin" with the given records.
GameDataFile BuildSpeakingLineFile(const std::vector<SpeakingLineRecord>& records);

}  // namespace testsupport
