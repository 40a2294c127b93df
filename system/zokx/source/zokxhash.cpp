#include "zokxhash.h"

#include <cstddef>

namespace {

struct Crc32Table {
  // entry[k][b]: the register after byte b followed by k zero bytes, so that
  // eight bytes are folded in with eight lookups instead of eight steps.
  uint32_t entry[8][256];
  constexpr Crc32Table() : entry() {
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t crc = i << 24;
      for (int bit = 0; bit < 8; ++bit) {
        crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04C11DB7u : (crc << 1);
      }
      entry[0][i] = crc;
    }
    for (int k = 1; k < 8; ++k)
      for (uint32_t i = 0; i < 256; ++i) entry[k][i] = (entry[k - 1][i] << 8) ^ entry[0][entry[k - 1][i] >> 24];
  }
};

constexpr Crc32Table kCrcTable;

uint32_t CrcStep(uint32_t crc, uint8_t byte) { return (crc << 8) ^ kCrcTable.entry[0][(byte ^ (crc >> 24)) & 0xFFu]; }

uint32_t CrcWordBE(const uint8_t* p) {
  return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

// Feeds one UTF-16 code unit as two little-endian bytes.
uint32_t CrcUnit(uint32_t crc, uint32_t unit) {
  crc = CrcStep(crc, static_cast<uint8_t>(unit & 0xFFu));
  return CrcStep(crc, static_cast<uint8_t>((unit >> 8) & 0xFFu));
}

}  // namespace

uint32_t NameCrc32(const void* bytes, int32_t length) {
  if (bytes == nullptr || length <= 0) return 0;
  const uint8_t* p = static_cast<const uint8_t*>(bytes);
  uint32_t crc = 0xFFFFFFFFu;
  int32_t i = 0;
  const auto& t = kCrcTable.entry;
  for (; i + 8 <= length; i += 8) {
    const uint32_t a = crc ^ CrcWordBE(p + i);
    const uint32_t b = CrcWordBE(p + i + 4);
    crc = t[7][a >> 24] ^ t[6][(a >> 16) & 0xFFu] ^ t[5][(a >> 8) & 0xFFu] ^ t[4][a & 0xFFu] ^ t[3][b >> 24] ^
          t[2][(b >> 16) & 0xFFu] ^ t[1][(b >> 8) & 0xFFu] ^ t[0][b & 0xFFu];
  }
  for (; i < length; ++i) crc = CrcStep(crc, p[i]);
  return crc ^ 0xFFFFFFFFu;
}

uint32_t NameCrc32String(const char* text) {
  if (text == nullptr) return 0;
  size_t length = 0;
  while (text[length] != '\0') ++length;
  return NameCrc32(text, static_cast<int32_t>(length));
}

uint32_t NameCrc32WideString(const char16_t* text) {
  if (text == nullptr || *text == 0) return 0;
  uint32_t crc = 0xFFFFFFFFu;
  for (; *text != 0; ++text) crc = CrcUnit(crc, *text);
  return crc ^ 0xFFFFFFFFu;
}

uint32_t NameCrc32WideString(const wchar_t* text) {
  if (text == nullptr || *text == 0) return 0;
  uint32_t crc = 0xFFFFFFFFu;
  for (; *text != 0; ++text) {
    const uint32_t c = static_cast<uint32_t>(*text);
    if (c > 0xFFFFu && c <= 0x10FFFFu) {
      const uint32_t v = c - 0x10000u;
      crc = CrcUnit(crc, 0xD800u | (v >> 10));
      crc = CrcUnit(crc, 0xDC00u | (v & 0x3FFu));
    } else {
      crc = CrcUnit(crc, c);
    }
  }
  return crc ^ 0xFFFFFFFFu;
}

uint32_t ChunkNameHash(const char* text) {
  uint32_t h = 0;
  uint32_t k = 0;
  for (; *text != '\0'; ++text) {
    const int32_t c = static_cast<int8_t>(*text);
    const uint32_t shifted = static_cast<uint32_t>(c) << ((c & 7) + 2);
    h ^= shifted + k;
    k += 16633u;
  }
  return h;
}

uint32_t PointerHash(const void* pointer) {
  const uint64_t address = reinterpret_cast<uintptr_t>(pointer);
  return static_cast<uint32_t>(address >> 32) ^ static_cast<uint32_t>(address);
}
