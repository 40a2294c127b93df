#pragma once
// The online selection messages, written field by field (little-endian)
// from the message layout, with short and damaged forms for the tests:
//   18 character selection 80: phase 8, character 9, appearance B 10,
//      appearance A 11, rate index 12, flag 13, computer setting 14,
//      support 15, support B 16, support A 17, entries at 20, 40, 60
//      (20 each: byte 1, byte 0, 16-bit value, two floats, float A,
//      float B)
//   19 stage selection 12: phase 8, stage choice 9, stage switch 10

#include <cstdint>
#include <vector>

namespace testsupport {
namespace selectmessages {

struct Entry {
  uint8_t byte1 = 0;
  uint8_t byte0 = 0;
  int16_t value = 0;
  float pair[2] = {0.0f, 0.0f};
  float floatA = 0.0f;
  float floatB = 1.0f;
};

struct CharaFields {
  uint8_t phase = 3;
  uint8_t charaId = 17;
  uint8_t appearanceB = 0;
  uint8_t appearanceA = 0;
  uint8_t rateIndex = 3;
  uint8_t flag = 1;
  uint8_t cpuSetting = 0;
  uint8_t supportId = 0;
  uint8_t supportB = 0;
  uint8_t supportA = 0;
  Entry entries[3];
};

std::vector<uint8_t> CharaSelect(const CharaFields& fields);
std::vector<uint8_t> StageSelect(uint8_t phase, uint8_t choice, uint8_t gimmick);
// Cut to size bytes with the size field saying so (a short message).
std::vector<uint8_t> Cut(std::vector<uint8_t> message, uint32_t size);
// Only the size field changed (a damaged message).
std::vector<uint8_t> WithSizeField(std::vector<uint8_t> message, uint32_t size);

}  // namespace selectmessages
}  // namespace testsupport
