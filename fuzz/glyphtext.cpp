// Glyph tables and text decoding. The input is a 2-byte table length, the
// table, then text: lookups stay inside a table that fits, and decoding and
// conversion stay inside the text and the buffer.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "zokxfontglyph.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  size_t tableSize = static_cast<size_t>(data[0]) | (static_cast<size_t>(data[1]) << 8);
  data += 2;
  size -= 2;
  if (tableSize > size) tableSize = size;
  // Aligned copies: tables are read as records of 32-bit words.
  std::vector<uint32_t> table((tableSize + 3) / 4 + 1, 0);
  std::memcpy(table.data(), data, tableSize);
  std::vector<char> text(data + tableSize, data + size);
  const uint32_t length = static_cast<uint32_t>(text.size());
  text.push_back('\0');

  const bool fits = zokxGlyphTableFits(table.data(), static_cast<uint32_t>(tableSize));
  for (uint32_t at = 0; at < length;) {
    uint32_t consumed = 0;
    const uint32_t code = zokxUtf8Decode(text.data() + at, length - at, &consumed);
    if (consumed == 0 || consumed > length - at) std::abort();
    if (fits) {
      zokxFontFindGlyph(table.data(), code);
      uint32_t glyphBytes = 0;
      zokxFontFindGlyphByChar(table.data(), text.data() + at, length - at, &glyphBytes);
      if (glyphBytes == 0 || glyphBytes > length - at) std::abort();
    }
    zokxUtf8CharLength(text.data() + at);
    at += consumed;
  }
  for (uint32_t i = 0; i + 1 < length; i += 2)
    zokxCp932ToUnicode(static_cast<uint16_t>((static_cast<uint8_t>(text[i]) << 8) | static_cast<uint8_t>(text[i + 1])));
  for (uint32_t bufferSize : {1u, 7u, 256u}) {
    std::vector<char> out(bufferSize);
    const uint32_t written = zokxConvertToUtf8(out.data(), bufferSize, text.data());
    if (written >= bufferSize || out[written] != '\0') std::abort();
  }
  return 0;
}
