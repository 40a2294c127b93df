#include "speakinglinebuilder.h"

#include <cstring>

namespace testsupport {

namespace {

void PutI32(std::vector<uint8_t>& out, size_t at, int32_t value) { std::memcpy(out.data() + at, &value, sizeof value); }
void PutI64(std::vector<uint8_t>& out, size_t at, int64_t value) { std::memcpy(out.data() + at, &value, sizeof value); }

}  // namespace

std::vector<uint8_t> SpeakingLineBuilder::Build() const {
  std::vector<uint8_t> out(kHeaderSize + records_.size() * kRecordSize, 0);
  PutI32(out, 4, static_cast<int32_t>(records_.size()));
  PutI64(out, 8, records_.empty() ? 0 : static_cast<int64_t>(kHeaderSize - 8));
  for (size_t r = 0; r < records_.size(); ++r) {
    PutI32(out, RecordField(r, 0), records_[r].kind);
    PutI32(out, RecordField(r, 4), records_[r].variant);
  }
  for (size_t r = 0; r < records_.size(); ++r) {
    const std::string* texts[4] = {&records_[r].codes[0], &records_[r].codes[1], &records_[r].lines[0],
                                   &records_[r].lines[1]};
    for (size_t t = 0; t < 4; ++t) {
      if (texts[t]->empty()) continue;
      const size_t field = RecordField(r, kFirstStringField + 8 * t);
      const size_t at = out.size();
      out.insert(out.end(), texts[t]->begin(), texts[t]->end());
      out.push_back(0);
      PutI64(out, field, static_cast<int64_t>(at) - static_cast<int64_t>(field));
    }
  }
  return out;
}

GameDataFile BuildSpeakingLineFile(const std::vector<SpeakingLineRecord>& records) {
  SpeakingLineBuilder builder;
  for (const SpeakingLineRecord& r : records) builder.Add(r);
  return {"data/param/battle/SpeakingLineParam.bin.tgbin",
          BuildPlaceholderContainer("SpeakingLineParam", builder.Build())};
}

}  // namespace testsupport
