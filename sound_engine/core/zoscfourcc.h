// Four-character codes of the sound engine: commands, parameters, plugin ids
// and record magics. A code is a 32-bit value whose bytes in memory are the
// characters in reading order, whatever the host's byte order, so that a
// code read from a file or a packet compares equal to the constant.
#pragma once

#include <bit>
#include <cstdint>

constexpr uint32_t zoscFourCC(const char (&text)[5]) {
  const uint32_t c0 = static_cast<uint8_t>(text[0]);
  const uint32_t c1 = static_cast<uint8_t>(text[1]);
  const uint32_t c2 = static_cast<uint8_t>(text[2]);
  const uint32_t c3 = static_cast<uint8_t>(text[3]);
  if constexpr (std::endian::native == std::endian::little) {
    return c0 | (c1 << 8) | (c2 << 16) | (c3 << 24);
  } else {
    return (c0 << 24) | (c1 << 16) | (c2 << 8) | c3;
  }
}

constexpr uint32_t zoscByteSwap32(uint32_t v) { return __builtin_bswap32(v); }
