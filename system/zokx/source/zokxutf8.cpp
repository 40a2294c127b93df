#include "zokxutf8.h"

#include <cstdint>
#include <cstring>

#include "memory/zokxmemory.h"

std::wstring zokxUtf8ToWideString(const char* utf8) {
  std::wstring out;
  if (!utf8) return out;
  const auto* p = reinterpret_cast<const unsigned char*>(utf8);
  while (*p) {
    uint32_t c = *p;
    int extra = 0;
    if (c < 0x80) {
      extra = 0;
    } else if (c >= 0xC2 && c <= 0xDF) {
      c &= 0x1F;
      extra = 1;
    } else if (c >= 0xE0 && c <= 0xEF) {
      c &= 0x0F;
      extra = 2;
    } else if (c >= 0xF0 && c <= 0xF4) {
      c &= 0x07;
      extra = 3;
    } else {
      out.push_back(L'\xFFFD');
      ++p;
      continue;
    }
    ++p;
    bool ok = true;
    for (int i = 0; i < extra; ++i) {
      if ((*p & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      c = (c << 6) | (*p & 0x3F);
      ++p;
    }
    out.push_back(ok ? static_cast<wchar_t>(c) : L'\xFFFD');
  }
  return out;
}

std::string zokxWideToUtf8String(const wchar_t* wide) {
  std::string out;
  if (!wide) return out;
  for (; *wide; ++wide) {
    uint32_t c = static_cast<uint32_t>(*wide);
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (c >> 12)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (c >> 18)));
      out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

wchar_t* zokxUtf8ToWide(const char* utf8) {
  if (!utf8) return nullptr;
  const std::wstring w = zokxUtf8ToWideString(utf8);
  auto* out = static_cast<wchar_t*>(zokxNewArray((w.size() + 1) * sizeof(wchar_t), __FILE__, __LINE__));
  if (!out) return nullptr;
  std::memcpy(out, w.c_str(), (w.size() + 1) * sizeof(wchar_t));
  return out;
}
