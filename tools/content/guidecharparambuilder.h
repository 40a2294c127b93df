// Builds the guide character's table chunk "GuideCharParam": 96-byte
// records after a 16-byte header (record count at 4, first record's offset
// at 8 counted from that field), strings written after the records with
// their offsets counted from their fields.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

struct GuideCharRow {
  std::string name;
  std::string chara;
  // {speaker name text id, speech text id} of up to four lines.
  std::vector<std::pair<std::string, std::string>> lines;
  int32_t side = 0;
  int32_t stay = 0;
  int32_t keepBubble = 0;
};

class GuideCharParamBuilder {
 public:
  static constexpr const char* kPath = "data/param/GuideCharParam.bin.tgbin";
  static constexpr const char* kChunkName = "GuideCharParam";
  GuideCharParamBuilder& Add(const GuideCharRow& row) {
    rows_.push_back(row);
    return *this;
  }
  // declaredCount < 0 declares the rows there are.
  std::vector<uint8_t> Build(int64_t declaredCount = -1) const;
  std::vector<uint8_t> Container() const;

 private:
  std::vector<GuideCharRow> rows_;
};

}  // namespace testsupport
