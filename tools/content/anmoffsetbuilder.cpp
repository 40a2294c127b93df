#include "anmoffsetbuilder.h"

#include <algorithm>
#include <cstring>

#include "tgbinwriter.h"

namespace testsupport {

std::vector<uint8_t> AnmOffsetBuilder::Payload(const AnmOffsetRecordSpec& record) {
  std::vector<uint8_t> out(80 + 28 * record.keys.size(), 0);
  std::memcpy(out.data(), record.anmName.data(), std::min<size_t>(record.anmName.size(), 64));
  std::memcpy(out.data() + 64, record.partnerCode.data(), std::min<size_t>(record.partnerCode.size(), 8));
  const int32_t count = record.declaredCount >= 0 || record.declaredCount < -1
                            ? record.declaredCount
                            : static_cast<int32_t>(record.keys.size());
  std::memcpy(out.data() + 76, &count, 4);
  for (size_t i = 0; i < record.keys.size(); ++i) {
    uint8_t* at = out.data() + 80 + 28 * i;
    std::memcpy(at, &record.keys[i].frame, 4);
    std::memcpy(at + 4, record.keys[i].first.data(), 12);
    std::memcpy(at + 16, record.keys[i].second.data(), 12);
  }
  out.resize(out.size() - std::min<size_t>(out.size(), static_cast<size_t>(std::max(record.truncate, 0))));
  return out;
}

std::vector<uint8_t> AnmOffsetBuilder::Build() const {
  TgbinWriter writer;
  for (const AnmOffsetRecordSpec& r : records_) writer.AddBinaryChunk(r.chunkName, Payload(r));
  return writer.Write();
}

}  // namespace testsupport
