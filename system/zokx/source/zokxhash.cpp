#include "zokxhash.h"

#include <cstddef>

namespace {

struct Crc32Table {
  uint32_t entry[256];
  constexpr Crc32Table() : entry() {
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t crc = i << 24;
      for (int bit = 0; bit < 8; ++bit) {
        crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04C11DB7u : (crc << 1);
      }
      entry[i] = crc;
    }
  }
};

constexpr Crc32Table kCrcTable;

uint32_t CrcStep(uint32_t crc, uint8_t byte) { return (crc << 8) ^ kCrcTable.entry[(byte ^ (crc >> 24)) & 0xFFu]; }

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
  for (int32_t i = 0; i < length; ++i) crc = CrcStep(crc, p[i]);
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
