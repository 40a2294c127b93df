#include "truetypefontbuilder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

#include "asciifontbuilder.h"
#include "tgbinwriter.h"
#include "zotbuilder.h"

namespace testsupport {

namespace {

constexpr uint32_t kColumns = 32;

bool ReadFile(const std::string& path, std::vector<uint8_t>* out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !out->empty();
}

}  // namespace

bool BakeTrueTypeFont(const TrueTypeFontOptions& options, std::vector<uint8_t>* payload, std::string* error) {
  // The font file first, then the fallbacks: each character comes from the
  // first of them that has it. A fallback that cannot be used only leaves
  // its characters out.
  std::vector<std::string> paths = {options.fontFile};
  paths.insert(paths.end(), options.fallbackFiles.begin(), options.fallbackFiles.end());
  std::vector<std::vector<uint8_t>> files;
  std::vector<stbtt_fontinfo> fonts;
  files.reserve(paths.size());
  for (size_t f = 0; f < paths.size(); ++f) {
    std::vector<uint8_t>& file = files.emplace_back();
    stbtt_fontinfo font{};
    std::string why;
    if (!ReadFile(paths[f], &file))
      why = "cannot read " + paths[f];
    else if (stbtt_InitFont(&font, file.data(), stbtt_GetFontOffsetForIndex(file.data(), 0)) == 0)
      why = "not a TrueType font: " + paths[f];
    if (why.empty()) {
      fonts.push_back(font);
      continue;
    }
    if (f == 0) {
      if (error != nullptr) *error = why;
      return false;
    }
    std::fprintf(stderr, "fonts: %s; its characters are left out of the font of %s\n", why.c_str(),
                 options.fontFile.c_str());
    files.pop_back();
  }
  const uint32_t cell = options.cell;
  std::vector<float> scales(fonts.size());
  for (size_t f = 0; f < fonts.size(); ++f) scales[f] = stbtt_ScaleForPixelHeight(&fonts[f], static_cast<float>(cell));
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&fonts[0], &ascent, &descent, &gap);
  // Every glyph sits on the first font's baseline.
  const float ascentPx = ascent * scales[0];
  // The engine draws a glyph's top at the line's top + line height - 3 -
  // bearing y; its line height is 1.25 cells (the glyph table's font size
  // is the cell).
  const float lineHeight = cell * 1.25f;

  std::vector<uint32_t> codes;
  std::vector<size_t> fontOf;
  for (uint32_t c : std::set<uint32_t>(options.codes.begin(), options.codes.end())) {
    if (c > 0xFFFF) continue;
    for (size_t f = 0; f < fonts.size(); ++f) {
      if (stbtt_FindGlyphIndex(&fonts[f], static_cast<int>(c)) != 0 || (c == ' ' && f + 1 == fonts.size())) {
        codes.push_back(c);
        fontOf.push_back(f);
        break;
      }
    }
  }
  const uint32_t rows = (static_cast<uint32_t>(codes.size()) + kColumns - 1) / kColumns;
  const uint32_t width = kColumns * cell, height = std::max<uint32_t>(rows, 1) * cell;
  // Format 14 holds four bytes a texel, blue, green, red, alpha, in the
  // machine's order; the container is written in the file's order, where
  // each texel is the 32-bit word 0xAARRGGBB stored high byte first, and the
  // loader reverses every texel.
  std::vector<uint8_t> texels(size_t(width) * height * 4, 0);
  std::vector<uint8_t> bitmap(size_t(cell) * cell);
  std::vector<GlyphSpec> glyphs;
  for (size_t i = 0; i < codes.size(); ++i) {
    const uint32_t c = codes[i];
    const stbtt_fontinfo& font = fonts[fontOf[i]];
    const float scale = scales[fontOf[i]];
    const uint32_t u = uint32_t(i % kColumns) * cell, v = uint32_t(i / kColumns) * cell;
    int advance = 0, lsb = 0, x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetCodepointHMetrics(&font, static_cast<int>(c), &advance, &lsb);
    stbtt_GetCodepointBitmapBox(&font, static_cast<int>(c), scale, scale, &x0, &y0, &x1, &y1);
    const int w = std::clamp(x1 - x0, 0, static_cast<int>(cell));
    const int h = std::clamp(y1 - y0, 0, static_cast<int>(cell));
    std::fill(bitmap.begin(), bitmap.end(), 0);
    if (w > 0 && h > 0)
      stbtt_MakeCodepointBitmap(&font, bitmap.data(), w, h, static_cast<int>(cell), scale, scale, static_cast<int>(c));
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        uint8_t* t = &texels[(size_t(v + y) * width + u + x) * 4];
        t[0] = bitmap[size_t(y) * cell + x];  // alpha: the glyph's coverage
        t[1] = t[2] = t[3] = 0xFF;            // white
      }
    GlyphSpec g{static_cast<uint16_t>(c)};
    g.u = static_cast<uint16_t>(u);
    g.v = static_cast<uint16_t>(v);
    g.bearingX = static_cast<int16_t>(std::lround(x0 * 64.0f));
    g.bearingY = static_cast<int16_t>(std::lround((lineHeight - 3.0f - ascentPx - y0) * 64.0f));
    g.advance = static_cast<int16_t>(std::lround(advance * scale * 64.0f));
    g.width = static_cast<uint8_t>(w);
    g.height = static_cast<uint8_t>(h);
    glyphs.push_back(g);
  }
  ZotTexture page;
  page.width = static_cast<uint16_t>(width);
  page.height = static_cast<uint16_t>(height);
  page.format = 14;
  page.levels = FontPageLevels(texels, width, height, FontPageLevelCount(cell));
  page.mips = static_cast<uint8_t>(page.levels.size());
  *payload = FontChunkPayload(GlyphTable(glyphs, cell, true), ZotBigEndian(0, {page}));
  return true;
}

std::vector<uint32_t> AsciiCodes() {
  std::vector<uint32_t> codes;
  for (uint32_t c = 32; c <= 126; ++c) codes.push_back(c);
  return codes;
}

std::vector<uint32_t> KanaCodes() {
  std::vector<uint32_t> codes;
  for (uint32_t c = 0x3001; c <= 0x3011; ++c) codes.push_back(c);  // CJK punctuation and brackets
  for (uint32_t c = 0x3041; c <= 0x3096; ++c) codes.push_back(c);  // hiragana
  for (uint32_t c = 0x30A1; c <= 0x30FC; ++c) codes.push_back(c);  // katakana, the long vowel mark
  for (uint32_t c : {0xFF01u, 0xFF08u, 0xFF09u, 0xFF0Cu, 0xFF1Fu}) codes.push_back(c);
  return codes;
}

std::vector<std::string> EasternFallbackFiles() {
  // Droid Sans Fallback has no Latin letters, digits or ASCII signs, and no
  // Hangul.
  return {kDejaVuSansFile, kHangulFallbackFile};
}

std::vector<uint32_t> CodesOf(const std::string& utf8) {
  std::vector<uint32_t> codes;
  for (size_t i = 0; i < utf8.size();) {
    const auto b = static_cast<uint8_t>(utf8[i]);
    const int n = b < 0x80 ? 1 : b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
    uint32_t c = n == 1 ? b : b & (0x3F >> (n - 1));
    for (int k = 1; k < n && i + k < utf8.size(); ++k) c = c << 6 | (static_cast<uint8_t>(utf8[i + k]) & 0x3F);
    codes.push_back(c);
    i += n;
  }
  return codes;
}

std::vector<GameDataFile> BuildGameFontFiles() {
  struct Font {
    const char* path;
    const char* chunk;
  };
  const Font fonts[] = {{"data/ui/font/_SPEC/tggame_cmn_%LANG_FONT%.tgbin", "tggame_cmn"},
                        {"data/ui/font/WIN64/tggame_all_%LANG_FONT%.tgbin", "tggame_all"}};
  std::vector<uint32_t> cjk = AsciiCodes();
  for (uint32_t c : KanaCodes()) cjk.push_back(c);
  for (uint32_t c : CodesOf(GameMessageCharacters())) cjk.push_back(c);
  std::vector<uint32_t> latin = AsciiCodes();
  for (uint32_t c : CodesOf(GameWesternCharacters())) latin.push_back(c);
  std::vector<uint8_t> western, eastern;
  std::string error;
  if (!BakeTrueTypeFont({kDejaVuSansFile, 32, latin, {}}, &western, &error)) {
    std::fprintf(stderr, "fonts: %s; the stroke font stands in\n", error.c_str());
    western = BuildAsciiFontChunkPayload(AsciiFontOptions{});
  }
  if (!BakeTrueTypeFont({kDroidFallbackFile, 32, cjk, EasternFallbackFiles()}, &eastern, &error)) {
    std::fprintf(stderr, "fonts: %s; the stroke font stands in\n", error.c_str());
    eastern = BuildAsciiFontChunkPayload(AsciiFontOptions{});
  }
  std::vector<GameDataFile> files;
  for (const Font& font : fonts) {
    for (const std::string& path : ExpandGameDataPath(font.path)) {
      const bool cjkCode = path.find("_jpn.") != std::string::npos || path.find("_kor.") != std::string::npos ||
                           path.find("_cht.") != std::string::npos || path.find("_chs.") != std::string::npos;
      TgbinWriter w;
      w.AddChunk("zokxChunkFont", font.chunk, cjkCode ? eastern : western, 0, path);
      files.push_back({path, w.Write()});
    }
  }
  return files;
}

}  // namespace testsupport
