#include "text/rxtextconverter.h"

#include "base/rxmemory.h"

#include <cstring>

namespace {
constexpr char32_t kReplacement = 0xFFFD;

// Decodes one strict UTF-8 sequence (no overlongs, no surrogates, at most
// U+10FFFF). On an invalid sequence consumes one byte and gives U+FFFD.
char32_t DecodeStrict(const unsigned char* s, std::size_t avail, std::size_t* used) {
  const unsigned char c = s[0];
  *used = 1;
  if (c < 0x80) return c;
  int len;
  char32_t cp;
  char32_t min;
  if (c >= 0xC2 && c <= 0xDF) {
    len = 2;
    cp = c & 0x1F;
    min = 0x80;
  } else if (c >= 0xE0 && c <= 0xEF) {
    len = 3;
    cp = c & 0x0F;
    min = 0x800;
  } else if (c >= 0xF0 && c <= 0xF4) {
    len = 4;
    cp = c & 0x07;
    min = 0x10000;
  } else
    return kReplacement;
  if (avail < static_cast<std::size_t>(len)) return kReplacement;
  for (int i = 1; i < len; ++i) {
    if ((s[i] & 0xC0) != 0x80) return kReplacement;
    cp = (cp << 6) | (s[i] & 0x3F);
  }
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return kReplacement;
  *used = static_cast<std::size_t>(len);
  return cp;
}

std::size_t WideLength(const char16_t* w) {
  std::size_t n = 0;
  while (w[n]) ++n;
  return n;
}

const char16_t kEmptyWide[1] = {0};
}  // namespace

std::size_t rxUtf8ToUtf16(const char* utf8, std::size_t bytes, char16_t* out) {
  const auto* s = reinterpret_cast<const unsigned char*>(utf8);
  std::size_t i = 0;
  std::size_t n = 0;
  while (i < bytes) {
    std::size_t used;
    const char32_t cp = DecodeStrict(s + i, bytes - i, &used);
    i += used;
    if (cp >= 0x10000) {
      if (out) {
        out[n] = static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
        out[n + 1] = static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
      }
      n += 2;
    } else {
      if (out) out[n] = static_cast<char16_t>(cp);
      ++n;
    }
  }
  return n;
}

std::size_t rxUtf16ToUtf8(const char16_t* wide, std::size_t units, char* out) {
  std::size_t n = 0;
  auto put = [&](unsigned char b) {
    if (out) out[n] = static_cast<char>(b);
    ++n;
  };
  for (std::size_t i = 0; i < units; ++i) {
    char32_t cp = wide[i];
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < units && wide[i + 1] >= 0xDC00 && wide[i + 1] <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (wide[i + 1] - 0xDC00);
      ++i;
    } else if (cp >= 0xD800 && cp <= 0xDFFF)
      cp = kReplacement;
    if (cp < 0x80)
      put(static_cast<unsigned char>(cp));
    else if (cp < 0x800) {
      put(static_cast<unsigned char>(0xC0 | (cp >> 6)));
      put(static_cast<unsigned char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      put(static_cast<unsigned char>(0xE0 | (cp >> 12)));
      put(static_cast<unsigned char>(0x80 | ((cp >> 6) & 0x3F)));
      put(static_cast<unsigned char>(0x80 | (cp & 0x3F)));
    } else {
      put(static_cast<unsigned char>(0xF0 | (cp >> 18)));
      put(static_cast<unsigned char>(0x80 | ((cp >> 12) & 0x3F)));
      put(static_cast<unsigned char>(0x80 | ((cp >> 6) & 0x3F)));
      put(static_cast<unsigned char>(0x80 | (cp & 0x3F)));
    }
  }
  return n;
}

rxTextConverter::~rxTextConverter() { Reset(); }

void rxTextConverter::Reset() {
  if (m_buffer) rxSystemMemory.Free(m_buffer);
  m_buffer = nullptr;
}

const char16_t* rxTextConverter::ToWide(const char* utf8) {
  Reset();
  if (!utf8 || !*utf8) return kEmptyWide;
  const std::size_t bytes = std::strlen(utf8);
  const std::size_t units = rxUtf8ToUtf16(utf8, bytes, nullptr);
  auto* out = static_cast<char16_t*>(rxSystemMemory.Allocate((units + 1) * sizeof(char16_t), 16));
  if (!out) return kEmptyWide;
  rxUtf8ToUtf16(utf8, bytes, out);
  out[units] = 0;
  m_buffer = out;
  return out;
}

const char* rxTextConverter::ToUtf8(const char16_t* wide) {
  Reset();
  if (!wide || !*wide) return "";
  const std::size_t units = WideLength(wide);
  const std::size_t bytes = rxUtf16ToUtf8(wide, units, nullptr);
  auto* out = static_cast<char*>(rxSystemMemory.Allocate(bytes + 1, 16));
  if (!out) return "";
  rxUtf16ToUtf8(wide, units, out);
  out[bytes] = 0;
  m_buffer = out;
  return out;
}

// The user's code page is UTF-8 here: the multibyte forms pass through UTF-16
// so that invalid input comes out as U+FFFD, as the wide conversion gives it.
const char* rxTextConverter::WideToMultiByte(const char16_t* wide) { return ToUtf8(wide); }

const char* rxTextConverter::Utf8ToMultiByte(const char* utf8) {
  if (!utf8 || !*utf8) {
    Reset();
    return "";
  }
  const std::size_t bytes = std::strlen(utf8);
  const std::size_t units = rxUtf8ToUtf16(utf8, bytes, nullptr);
  auto* wide = static_cast<char16_t*>(rxSystemMemory.Allocate((units + 1) * sizeof(char16_t), 16));
  if (!wide) {
    Reset();
    return "";
  }
  rxUtf8ToUtf16(utf8, bytes, wide);
  wide[units] = 0;
  const char* result = ToUtf8(wide);
  rxSystemMemory.Free(wide);
  return result;
}

char16_t* rxWideBuffer::Create(std::uint32_t n) {
  // The count sits 16 bytes before the characters so that they stay aligned.
  auto* block = static_cast<unsigned char*>(rxMemAlloc(16 + static_cast<std::size_t>(n) * sizeof(char16_t) + 2));
  if (!block) return nullptr;
  std::memcpy(block + 12, &n, sizeof(n));
  auto* chars = reinterpret_cast<char16_t*>(block + 16);
  std::memset(chars, 0, static_cast<std::size_t>(n) * sizeof(char16_t) + 2);
  return chars;
}

void rxWideBuffer::Destroy(char16_t* characters) {
  if (characters) rxMemFree(reinterpret_cast<unsigned char*>(characters) - 16);
}

std::uint32_t rxWideBuffer::Count(const char16_t* characters) {
  if (!characters) return 0;
  std::uint32_t n;
  std::memcpy(&n, reinterpret_cast<const unsigned char*>(characters) - 4, sizeof(n));
  return n;
}
