#pragma once
// Little-endian fields of the game service's own messages (the broker's and
// the leaderboards'), written and read one field at a time.

#include <cstddef>
#include <cstdint>
#include <string>

namespace platform::gameservice::wire {

inline void Put16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}
inline void Put32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}
inline void Put64(uint8_t* p, uint64_t v) {
  for (int i = 0; i < 8; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}
inline uint16_t Get16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
inline uint32_t Get32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}
inline uint64_t Get64(const uint8_t* p) { return Get32(p) | static_cast<uint64_t>(Get32(p + 4)) << 32; }

// Reads fields off a message; every read past the end fails the reader and
// answers 0 (or an empty text) from then on.
struct Reader {
  const uint8_t* at;
  const uint8_t* end;
  bool ok = true;
  bool Take(size_t n) {
    if (!ok || static_cast<size_t>(end - at) < n) return ok = false;
    return true;
  }
  uint8_t U8() { return Take(1) ? *at++ : 0; }
  uint16_t U16() {
    if (!Take(2)) return 0;
    const uint16_t v = Get16(at);
    at += 2;
    return v;
  }
  uint32_t U32() {
    if (!Take(4)) return 0;
    const uint32_t v = Get32(at);
    at += 4;
    return v;
  }
  int32_t I32() { return static_cast<int32_t>(U32()); }
  uint64_t U64() {
    if (!Take(8)) return 0;
    const uint64_t v = Get64(at);
    at += 8;
    return v;
  }
  std::string Text(size_t n) {
    if (!Take(n)) return {};
    std::string s(reinterpret_cast<const char*>(at), n);
    at += n;
    return s;
  }
};

}  // namespace platform::gameservice::wire
