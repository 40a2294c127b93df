// Glyph tables of bitmap fonts and the text system's character handling:
// glyph lookup by character code, UTF-8 sequence lengths and decoding, and
// the conversion of incoming strings to UTF-8.
//
// Glyph table layout (native order): u32 at 0 (not read), u32 font size at
// 4, u32 glyph count at 8, bytes 12-79, 256 i32 first-glyph indexes (one
// per high byte of a code) at 80, then the glyph records of 32 bytes from
// byte 1104, sorted by code.
#pragma once

#include <cstdint>

constexpr uint32_t kZokxGlyphTableHeader = 1104;
constexpr uint32_t kZokxGlyphRecordSize = 32;

// One glyph record. The words from `texture` to `reserved` are the ones a
// big-endian table swaps; the bytes after them stand as stored.
struct zokxFontGlyph {
  uint32_t texture;  // texture handle of the font
  uint16_t u, v;     // texel of the top-left corner
  int16_t bearingX;  // 1/64 pixel
  int16_t bearingY;  // 1/64 pixel
  int16_t advance;   // 1/64 pixel
  uint16_t reserved[3];
  uint8_t width, height;  // pixels
  uint8_t codeHigh, codeLow;
  uint8_t backward, forward;  // search distances around this glyph
  uint8_t pad[6];
};
static_assert(sizeof(zokxFontGlyph) == kZokxGlyphRecordSize, "glyph records are 32 bytes");

// True when a table of `size` bytes holds its header and all the glyph
// records its count announces (count read in native order).
bool zokxGlyphTableFits(const void* table, uint32_t size);
uint32_t zokxGlyphTableCount(const void* table);
uint32_t zokxGlyphTableFontSize(const void* table);

// The glyph of `code` (its low 16 bits) in a checked native table, or null.
// Every probe stays inside the table's glyph records.
const zokxFontGlyph* zokxFontFindGlyph(const void* table, uint32_t code);
// Decodes the character at `text` (at most `length` bytes), looks it up,
// and reports the bytes it takes in `consumed` (at least 1 when length > 0).
const zokxFontGlyph* zokxFontFindGlyphByChar(const void* table, const char* text, uint32_t length, uint32_t* consumed);

// UTF-8 sequence length by lead byte: 1 for 0x00-0x7F, 0 for 0x80-0xC1 and
// 0xF8-0xFF, 2 for 0xC2-0xDF, 3 for 0xE0-0xEF, 4 for 0xF0-0xF7; 0 for null.
uint32_t zokxUtf8CharLength(const char* text);
// The code point at `text` from its lead byte and continuation bytes (6 bits
// each, not checked); a non-lead byte gives 0. `consumed` is the sequence
// length (1 for a non-lead byte). A sequence longer than `length` bytes is
// not read: it gives code 0 and consumes what is left.
uint32_t zokxUtf8Decode(const char* text, uint32_t length, uint32_t* consumed);

// Writes `string` as UTF-8 into `buffer` (at most size - 1 bytes and a
// terminator): valid UTF-8 is copied, Shift-JIS (code page 932) converted,
// anything else copied with every byte from 0x80 on as "?". Returns the
// bytes written before the terminator.
uint32_t zokxConvertToUtf8(char* buffer, uint32_t size, const char* string);
// The code point of a two-byte code-page 932 code, 0 when it has none.
uint16_t zokxCp932ToUnicode(uint16_t code);
// Entries of the two code-page 932 tables (lead bytes 0x81-0x9F and
// 0xE0-0xFC).
uint32_t zokxCp932TableSize(int table);
