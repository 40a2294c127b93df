#include "zokxfontglyph.h"

#include <cstring>

// The generated code-page 932 tables (tools/cp932gen).
extern const uint16_t kZokxCp932Table81[][2];
extern const uint16_t kZokxCp932Table81Count;
extern const uint16_t kZokxCp932TableE0[][2];
extern const uint16_t kZokxCp932TableE0Count;

namespace {

uint32_t Ld32(const void* p, uint32_t offset) {
  uint32_t v;
  std::memcpy(&v, static_cast<const uint8_t*>(p) + offset, 4);
  return v;
}

const zokxFontGlyph* Glyphs(const void* table) {
  return reinterpret_cast<const zokxFontGlyph*>(static_cast<const uint8_t*>(table) + kZokxGlyphTableHeader);
}

// First index in [from, to) whose key is not below `key`.
template <class Key>
int32_t LowerBound(const zokxFontGlyph* g, int32_t from, int32_t to, uint8_t key, Key k) {
  while (from < to) {
    const int32_t mid = from + (to - from) / 2;
    if (k(g[mid]) < key)
      from = mid + 1;
    else
      to = mid;
  }
  return from;
}

}  // namespace

bool zokxGlyphTableFits(const void* table, uint32_t size) {
  if (!table || size < kZokxGlyphTableHeader) return false;
  const uint64_t need = kZokxGlyphTableHeader + uint64_t(zokxGlyphTableCount(table)) * kZokxGlyphRecordSize;
  return need <= size;
}

uint32_t zokxGlyphTableCount(const void* table) { return Ld32(table, 8); }
uint32_t zokxGlyphTableFontSize(const void* table) { return Ld32(table, 4); }

const zokxFontGlyph* zokxFontFindGlyph(const void* table, uint32_t code) {
  if (!table) return nullptr;
  const uint32_t count32 = zokxGlyphTableCount(table);
  if (count32 == 0 || count32 > INT32_MAX) return nullptr;
  const int32_t count = static_cast<int32_t>(count32);
  const uint8_t h = static_cast<uint8_t>(code >> 8);
  const uint8_t l = static_cast<uint8_t>(code);
  const zokxFontGlyph* g = Glyphs(table);
  const int32_t f = static_cast<int32_t>(Ld32(table, 80 + 4u * h));
  int64_t p = int64_t(f) + l;
  if (p > count - 1) p = count - 1;
  if (p < 0) return nullptr;
  int32_t probe = static_cast<int32_t>(p);
  if (g[probe].codeHigh != h) {
    const int32_t from = f > 0 ? (f < probe ? f : probe) : 0;
    const int32_t i = LowerBound(g, from, probe, h, [](const zokxFontGlyph& x) { return x.codeHigh; });
    if (g[i].codeHigh != h) return nullptr;
    probe = i;
  }
  if (g[probe].codeLow != l) {
    int32_t from = probe - g[probe].backward;
    int32_t to = probe + g[probe].forward;
    if (from < 0) from = 0;
    if (to > count) to = count;
    const int32_t i = LowerBound(g, from, to, l, [](const zokxFontGlyph& x) { return x.codeLow; });
    if (i >= to || g[i].codeLow != l || g[i].codeHigh != h) return nullptr;
    probe = i;
  }
  return &g[probe];
}

uint32_t zokxUtf8CharLength(const char* text) {
  if (!text) return 0;
  const uint8_t b = static_cast<uint8_t>(*text);
  if (b < 0x80) return 1;
  if (b < 0xC2) return 0;
  if (b < 0xE0) return 2;
  if (b < 0xF0) return 3;
  if (b < 0xF8) return 4;
  return 0;
}

uint32_t zokxUtf8Decode(const char* text, uint32_t length, uint32_t* consumed) {
  if (!text || length == 0) {
    if (consumed) *consumed = 0;
    return 0;
  }
  const uint32_t n = zokxUtf8CharLength(text);
  const auto* p = reinterpret_cast<const uint8_t*>(text);
  if (n == 0) {
    if (consumed) *consumed = 1;
    return 0;
  }
  if (n > length) {
    if (consumed) *consumed = length;
    return 0;
  }
  if (consumed) *consumed = n;
  static const uint8_t leadMask[5] = {0, 0x7F, 0x1F, 0x0F, 0x07};
  uint32_t cp = p[0] & leadMask[n];
  for (uint32_t i = 1; i < n; ++i) cp = (cp << 6) | (p[i] & 0x3F);
  return cp;
}

const zokxFontGlyph* zokxFontFindGlyphByChar(const void* table, const char* text, uint32_t length, uint32_t* consumed) {
  uint32_t n = 0;
  const uint32_t code = zokxUtf8Decode(text, length, &n);
  if (consumed) *consumed = n;
  return zokxFontFindGlyph(table, code);
}

// ---- conversion to UTF-8 ----

uint32_t zokxCp932TableSize(int table) { return table == 0 ? kZokxCp932Table81Count : kZokxCp932TableE0Count; }

uint16_t zokxCp932ToUnicode(uint16_t code) {
  const uint8_t lead = static_cast<uint8_t>(code >> 8);
  const uint16_t(*t)[2];
  uint32_t n;
  if (lead >= 0x81 && lead <= 0x9F) {
    t = kZokxCp932Table81;
    n = kZokxCp932Table81Count;
  } else if (lead >= 0xE0 && lead <= 0xFC) {
    t = kZokxCp932TableE0;
    n = kZokxCp932TableE0Count;
  } else {
    return 0;
  }
  uint32_t lo = 0, hi = n;
  while (lo < hi) {
    const uint32_t mid = (lo + hi) / 2;
    if (t[mid][0] < code)
      lo = mid + 1;
    else
      hi = mid;
  }
  return lo < n && t[lo][0] == code ? t[lo][1] : 0;
}

namespace {

bool IsUtf8(const uint8_t* s) {
  while (*s) {
    const uint8_t b = *s;
    if (b < 0x80) {
      ++s;
      continue;
    }
    uint32_t n;
    if (b < 0xC2)
      return false;
    else if (b < 0xE0)
      n = 2;
    else if (b < 0xF0)
      n = 3;
    else if (b < 0xF8)
      n = 4;
    else if (b < 0xFC)
      n = 5;
    else
      n = 6;
    for (uint32_t i = 1; i < n; ++i)
      if (s[i] < 0x80 || s[i] > 0xBF) return false;  // also stops at the terminator
    s += n;
  }
  return true;
}

bool IsSjisLead(uint8_t b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xEF); }
bool IsSjisTrail(uint8_t b) { return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC); }

bool IsSjis(const uint8_t* s) {
  while (*s) {
    const uint8_t b = *s;
    if (b < 0x80 || (b >= 0xA0 && b <= 0xDF)) {
      ++s;
    } else if (IsSjisLead(b) && IsSjisTrail(s[1])) {
      s += 2;
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace

uint32_t zokxConvertToUtf8(char* buffer, uint32_t size, const char* string) {
  if (!buffer || size == 0) return 0;
  if (!string) {
    buffer[0] = '\0';
    return 0;
  }
  const auto* s = reinterpret_cast<const uint8_t*>(string);
  auto* out = reinterpret_cast<uint8_t*>(buffer);
  const uint32_t room = size - 1;
  uint32_t w = 0;
  if (IsUtf8(s)) {
    while (w < room && s[w]) {
      out[w] = s[w];
      ++w;
    }
  } else if (IsSjis(s)) {
    while (*s) {
      uint32_t cp;
      if (IsSjisLead(*s)) {
        cp = zokxCp932ToUnicode(static_cast<uint16_t>(s[0] << 8 | s[1]));
        s += 2;
      } else {
        cp = *s++;
      }
      if (cp == 0) break;
      const uint32_t n = cp < 0x80 ? 1 : cp < 0x800 ? 2 : 3;
      if (w + n > room) break;
      if (n == 1) {
        out[w++] = static_cast<uint8_t>(cp);
      } else if (n == 2) {
        out[w++] = static_cast<uint8_t>(0xC0 | (cp >> 6));
        out[w++] = static_cast<uint8_t>(0x80 | (cp & 0x3F));
      } else {
        out[w++] = static_cast<uint8_t>(0xE0 | (cp >> 12));
        out[w++] = static_cast<uint8_t>(0x80 | ((cp >> 6) & 0x3F));
        out[w++] = static_cast<uint8_t>(0x80 | (cp & 0x3F));
      }
    }
  } else {
    while (w < room && s[w]) {
      out[w] = s[w] >= 0x80 ? '?' : s[w];
      ++w;
    }
  }
  out[w] = '\0';
  return w;
}
