#include "selectmessagebuilder.h"

#include <cstring>

namespace testsupport {
namespace selectmessages {

namespace {

void Put16(std::vector<uint8_t>& m, size_t at, uint16_t v) {
  m[at] = static_cast<uint8_t>(v);
  m[at + 1] = static_cast<uint8_t>(v >> 8);
}

void Put32(std::vector<uint8_t>& m, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) m[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

void PutFloat(std::vector<uint8_t>& m, size_t at, float f) {
  uint32_t v = 0;
  std::memcpy(&v, &f, 4);
  Put32(m, at, v);
}

std::vector<uint8_t> Header(int16_t type, uint32_t size) {
  std::vector<uint8_t> m(size, 0);
  Put32(m, 0, size);
  Put16(m, 4, static_cast<uint16_t>(type));
  return m;
}

}  // namespace

std::vector<uint8_t> CharaSelect(const CharaFields& f) {
  std::vector<uint8_t> m = Header(18, 80);
  const uint8_t head[10] = {f.phase, f.charaId,    f.appearanceB, f.appearanceA, f.rateIndex,
                            f.flag,  f.cpuSetting, f.supportId,   f.supportB,    f.supportA};
  for (int i = 0; i < 10; ++i) m[8 + i] = head[i];
  for (int k = 0; k < 3; ++k) {
    const size_t at = 20 + 20 * static_cast<size_t>(k);
    const Entry& e = f.entries[k];
    m[at] = e.byte1;
    m[at + 1] = e.byte0;
    Put16(m, at + 2, static_cast<uint16_t>(e.value));
    PutFloat(m, at + 4, e.pair[0]);
    PutFloat(m, at + 8, e.pair[1]);
    PutFloat(m, at + 12, e.floatA);
    PutFloat(m, at + 16, e.floatB);
  }
  return m;
}

std::vector<uint8_t> StageSelect(uint8_t phase, uint8_t choice, uint8_t gimmick) {
  std::vector<uint8_t> m = Header(19, 12);
  m[8] = phase;
  m[9] = choice;
  m[10] = gimmick;
  return m;
}

std::vector<uint8_t> Cut(std::vector<uint8_t> message, uint32_t size) {
  message.resize(size, 0);
  if (size >= 4) Put32(message, 0, size);
  return message;
}

std::vector<uint8_t> WithSizeField(std::vector<uint8_t> message, uint32_t size) {
  if (message.size() >= 4) Put32(message, 0, size);
  return message;
}

}  // namespace selectmessages
}  // namespace testsupport
