// Little-endian stores into a byte buffer at a position, for the payloads
// that the game uses in place as stored (the stage tables).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace testsupport {

inline void PutLe32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}
inline void PutLe64(std::vector<uint8_t>& b, size_t at, int64_t v) {
  const uint64_t u = static_cast<uint64_t>(v);
  for (int i = 0; i < 8; ++i) b[at + i] = static_cast<uint8_t>(u >> (8 * i));
}
inline void PutLeF32(std::vector<uint8_t>& b, size_t at, float f) {
  uint32_t w;
  std::memcpy(&w, &f, 4);
  PutLe32(b, at, w);
}

}  // namespace testsupport
