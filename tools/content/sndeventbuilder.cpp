#include "sndeventbuilder.h"

#include "lebytes.h"
#include "sound/kxsndevent.h"
#include "tgbinwriter.h"

namespace testsupport {

namespace {

void SndEvPut16(std::vector<uint8_t>& b, size_t at, int16_t v) {
  b[at] = static_cast<uint8_t>(v & 0xFF);
  b[at + 1] = static_cast<uint8_t>((static_cast<uint16_t>(v) >> 8) & 0xFF);
}

void SndEvPutText(std::vector<uint8_t>& b, size_t at, const std::string& text) {
  const std::vector<uint8_t> field = ScrambleSndEventText(text, 32);
  for (size_t i = 0; i < field.size(); ++i) b[at + i] = field[i];
}

}  // namespace

std::vector<uint8_t> ScrambleSndEventText(const std::string& text, size_t bytes) {
  // The reader's output byte 3 - i of a group is ~(stored byte i ^ key):
  // stored byte i is ~(plain byte 3 - i ^ key) with the key at position i.
  constexpr size_t kKeyLength = sizeof kxSndEventKey - 1;
  std::vector<uint8_t> plain(bytes, 0);
  for (size_t i = 0; i < text.size() && i < bytes; ++i) plain[i] = static_cast<uint8_t>(text[i]);
  std::vector<uint8_t> stored(bytes, 0);
  size_t key = 0;
  for (size_t group = 0; group + 4 <= bytes; group += 4) {
    for (size_t i = 0; i < 4; ++i) {
      stored[group + i] = static_cast<uint8_t>(~(plain[group + 3 - i] ^ static_cast<uint8_t>(kxSndEventKey[key])));
      key = (key + 1) % kKeyLength;
    }
  }
  return stored;
}

std::vector<uint8_t> BuildSndEventChunk(const std::vector<SndEventSpec>& records,
                                        std::optional<int16_t> declaredCount) {
  std::vector<uint8_t> b(2 + records.size() * 202, 0);
  SndEvPut16(b, 0, declaredCount.value_or(static_cast<int16_t>(records.size())));
  for (size_t r = 0; r < records.size(); ++r) {
    const SndEventSpec& e = records[r];
    const size_t at = 2 + r * 202;
    SndEvPutText(b, at, e.soundName);
    SndEvPut16(b, at + 32, e.pan);
    PutLeF32(b, at + 34, e.volume);
    SndEvPut16(b, at + 38, e.pitch);
    PutLeF32(b, at + 40, e.action);
    SndEvPut16(b, at + 44, e.delay);
    SndEvPutText(b, at + 54, "");
    SndEvPutText(b, at + 86, e.anmName);
    SndEvPutText(b, at + 118, e.locator);
    for (int i = 0; i < 3; ++i) PutLeF32(b, at + 150 + 4 * static_cast<size_t>(i), e.offset[i]);
    SndEvPut16(b, at + 166, e.keep);
    SndEvPut16(b, at + 168, e.repeat);
    SndEvPutText(b, at + 170, e.anmIdName);
  }
  return b;
}

std::vector<uint8_t> BuildSndEventFile(const std::string& chunkName, const std::vector<SndEventSpec>& records) {
  TgbinWriter writer;
  writer.AddBinaryChunk(chunkName, BuildSndEventChunk(records));
  return writer.Write();
}

}  // namespace testsupport
