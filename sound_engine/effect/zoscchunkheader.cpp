#include "effect/zoscchunkheader.h"

#include <cstring>

#include "core/zoscfourcc.h"

zoscResult zoscReadChunkHeader(const void* data, uint32_t available, uint32_t littleEndian, uint32_t* id,
                               uint32_t* size, uint32_t* consumed) {
  const auto* bytes = static_cast<const uint8_t*>(data);
  *id = 0;
  *size = 0;
  if (available < 8) {
    *consumed = available;
    return available < 4 ? kZoscChunkNoId : kZoscChunkNoSize;
  }
  uint32_t tag = 0;
  std::memcpy(&tag, bytes, 4);
  const uint32_t stored =
      littleEndian != 0
          ? uint32_t{bytes[4]} | uint32_t{bytes[5]} << 8 | uint32_t{bytes[6]} << 16 | uint32_t{bytes[7]} << 24
          : uint32_t{bytes[4]} << 24 | uint32_t{bytes[5]} << 16 | uint32_t{bytes[6]} << 8 | uint32_t{bytes[7]};
  if (tag == zoscFourCC("RIFF") || tag == zoscFourCC("PLVQ") || tag == zoscFourCC("FORM") ||
      tag == zoscFourCC("LIST")) {
    *size = 4;
    if (available < 12) {
      // The form type is not there to read.
      *consumed = available;
      return kZoscChunkPastEnd;
    }
    std::memcpy(id, bytes + 8, 4);
    *consumed = 12;
    return kZoscOk;
  }
  *id = tag;
  *size = stored;
  // Compared without adding to the size, which may be near 2^32.
  if (stored > available - 8) {
    *consumed = available;
    return kZoscChunkPastEnd;
  }
  const uint64_t next = uint64_t{stored} + 8 + (stored & 1u);
  *consumed = next > available ? available : static_cast<uint32_t>(next);
  return kZoscOk;
}
