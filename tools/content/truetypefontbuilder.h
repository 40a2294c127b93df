// Font chunks baked from a TrueType font with stb_truetype: each character
// rasterised at the cell size into its own cell of a white texture whose
// alpha carries the coverage, with the font's own advances and bearings.
// The payload is what a font chunk stores: the big-endian glyph table and
// the texture container.
//
//   std::vector<uint8_t> payload;
//   std::string error;
//   BakeTrueTypeFont({"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 32, AsciiCodes()}, &payload, &error);
//   for (GameDataFile& f : BuildGameFontFiles()) ...;  // both game fonts of every language code
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gamedatafolder.h"

namespace testsupport {

constexpr const char* kDejaVuSansFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kDroidFallbackFile = "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf";
// Droid Sans Fallback has no Hangul: the Korean syllables come from Alee's
// Bangwool.
constexpr const char* kHangulFallbackFile = "/usr/share/fonts/truetype/alee/Bangwool.ttf";

struct TrueTypeFontOptions {
  std::string fontFile;
  uint16_t cell = 32;           // pixel height of the font, the cell size
  std::vector<uint32_t> codes;  // characters to bake (those beyond U+FFFF are skipped)
  // Fonts that give the characters the font file has no glyph for, the
  // first that has one (a character none has is left out). A fallback that
  // cannot be read or parsed is left out, with a note on stderr.
  std::vector<std::string> fallbackFiles;
};

// The fallbacks of the Japanese, Korean and Chinese fonts baked from Droid
// Sans Fallback: DejaVu Sans for ASCII, then the Hangul font.
std::vector<std::string> EasternFallbackFiles();

// False with the reason when the font file cannot be read or parsed.
bool BakeTrueTypeFont(const TrueTypeFontOptions& options, std::vector<uint8_t>* payload, std::string* error);

// Printable ASCII; hiragana, katakana and the CJK punctuation; the
// characters of a UTF-8 text.
std::vector<uint32_t> AsciiCodes();
std::vector<uint32_t> KanaCodes();
std::vector<uint32_t> CodesOf(const std::string& utf8);

// The common and the full game font at every path their tokens give:
// DejaVu Sans (ASCII) for the "cmn" code, Droid Sans Fallback (kana and the
// message texts' characters) with the eastern fallbacks (DejaVu Sans's
// ASCII, the Hangul font's syllables) for "jpn", "kor", "cht" and "chs".
// A font file that cannot be read gives the stroke font of
// asciifontbuilder.h instead, with a note on stderr.
std::vector<GameDataFile> BuildGameFontFiles();

}  // namespace testsupport
