// Byte-order swaps of 32-bit words, single and in place over arrays.
#pragma once

#include <cstdint>

inline uint32_t zorxByteSwap32(uint32_t v) { return __builtin_bswap32(v); }

inline void zorxByteSwap32Array(void* words, uint32_t count) {
  auto* p = static_cast<uint8_t*>(words);
  for (uint32_t i = 0; i < count; ++i, p += 4) {
    uint32_t v;
    __builtin_memcpy(&v, p, 4);
    v = __builtin_bswap32(v);
    __builtin_memcpy(p, &v, 4);
  }
}
