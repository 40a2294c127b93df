#include "messagefilebuilder.h"

#include "tgbinwriter.h"
#include "zokxhash.h"

namespace testsupport {

namespace {

void Put(std::vector<uint8_t>& out, uint32_t at, uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

uint32_t StringBytes(const std::vector<MessageRecordSpec>& records) {
  uint32_t n = 0;
  for (const MessageRecordSpec& r : records) {
    if (r.altText) n += static_cast<uint32_t>(r.altText->size()) + 1;
    if (r.text) n += static_cast<uint32_t>(r.text->size()) + 1;
  }
  return n;
}

}  // namespace

uint32_t MessageRecordOffset(const std::vector<MessageRecordSpec>& records, uint32_t index,
                             const MessagePayloadOptions& options) {
  const uint32_t array = 16 + (options.stringsFirst ? StringBytes(records) : 0);
  return array + index * kMessageRecordBytes;
}

std::vector<uint8_t> BuildMessagePayload(const std::vector<MessageRecordSpec>& records,
                                         const MessagePayloadOptions& options) {
  const uint32_t count = static_cast<uint32_t>(records.size());
  const uint32_t strings = StringBytes(records);
  std::vector<uint8_t> out(16 + count * kMessageRecordBytes + strings, 0);
  const uint32_t array = MessageRecordOffset(records, 0, options);
  uint32_t next = options.stringsFirst ? 16 : array + count * kMessageRecordBytes;
  Put(out, 4, count, 4);
  Put(out, 8, static_cast<uint64_t>(static_cast<int64_t>(array) - 8), 8);
  // A string goes to the pool; the field holds its position minus the
  // field's own.
  auto place = [&](uint32_t field, const std::optional<std::string>& s) {
    if (!s) return;
    for (size_t i = 0; i < s->size(); ++i) out[next + i] = static_cast<uint8_t>((*s)[i]);
    out[next + s->size()] = 0;
    Put(out, field, static_cast<uint64_t>(static_cast<int64_t>(next) - static_cast<int64_t>(field)), 8);
    next += static_cast<uint32_t>(s->size()) + 1;
  };
  for (uint32_t i = 0; i < count; ++i) {
    const MessageRecordSpec& r = records[i];
    const uint32_t at = array + i * kMessageRecordBytes;
    Put(out, at, r.idHash ? *r.idHash : NameCrc32String(r.id.c_str()), 4);
    place(at + 8, r.altText);
    place(at + 16, r.text);
    Put(out, at + 24, r.refId.empty() ? 0 : NameCrc32String(r.refId.c_str()), 4);
    Put(out, at + 28, static_cast<uint16_t>(r.refKind), 2);
    Put(out, at + 30, static_cast<uint16_t>(r.bgmId), 2);
    Put(out, at + 32, static_cast<uint16_t>(r.bgmCue), 2);
  }
  return out;
}

std::vector<uint8_t> BuildMessageFile(const std::string& chunkName, const std::vector<MessageRecordSpec>& records,
                                      const MessagePayloadOptions& options) {
  TgbinWriter writer;
  writer.AddBinaryChunk(chunkName, BuildMessagePayload(records, options));
  return writer.Write();
}

}  // namespace testsupport
