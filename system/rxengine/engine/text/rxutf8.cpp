#include "text/rxutf8.h"

int rxUtf8SequenceLength(const char* p) {
  if (!p) return 0;
  const unsigned char c = static_cast<unsigned char>(*p);
  if (c < 0x80) return 1;
  if (c < 0xC2) return 0;
  if (c < 0xE0) return 2;
  if (c < 0xF0) return 3;
  if (c < 0xF8) return 4;
  return 0;
}

std::uint32_t rxUtf8Decode(const char* p) {
  const int len = rxUtf8SequenceLength(p);
  if (len == 0) return 0;
  const auto* u = reinterpret_cast<const unsigned char*>(p);
  static const unsigned char leadMask[5] = {0, 0x7F, 0x1F, 0x0F, 0x07};
  std::uint32_t cp = u[0] & leadMask[len];
  for (int i = 1; i < len; ++i) cp = (cp << 6) | (u[i] & 0x3F);
  return cp;
}

std::int32_t rxUtf8Length(const char* s, std::size_t byteLength) {
  if (!s) return 0;
  std::int32_t count = 0;
  std::size_t i = 0;
  while (i < byteLength) {
    const int len = rxUtf8SequenceLength(s + i);
    if (len == 0) return -1;
    i += static_cast<std::size_t>(len);
    ++count;
  }
  return count;
}

std::int32_t rxUtf8Length(const char* s) {
  if (!s) return 0;
  std::size_t n = 0;
  while (s[n]) ++n;
  return rxUtf8Length(s, n);
}

std::size_t rxUtf8Advance(const char* bytes, std::size_t byteLength, std::size_t position, std::int32_t n) {
  std::size_t pos = position > byteLength ? byteLength : position;
  if (n > 0) {
    for (std::int32_t i = 0; i < n; ++i) {
      if (pos >= byteLength) return byteLength;
      const int len = rxUtf8SequenceLength(bytes + pos);
      if (len == 0) return pos;
      pos += static_cast<std::size_t>(len);
    }
    return pos >= byteLength ? byteLength : pos;
  }
  for (std::int32_t i = 0; i > n; --i) {
    if (pos == 0) return 0;
    // Walk back over at most four continuation bytes to the lead byte.
    std::size_t p = pos - 1;
    for (int k = 0; k < 4 && p > 0 && (static_cast<unsigned char>(bytes[p]) & 0xC0) == 0x80; ++k) --p;
    pos = p;
  }
  return pos;
}
