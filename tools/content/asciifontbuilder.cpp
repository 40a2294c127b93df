#include "asciifontbuilder.h"

#include <algorithm>

#include <stb/stb_easy_font.h>

#include "gamedatafolder.h"
#include "tgbinwriter.h"
#include "zotbuilder.h"

namespace testsupport {

namespace {

constexpr uint16_t kFirst = 32, kLast = 126;
constexpr uint16_t kColumns = 16;

// The stroke rectangles stb_easy_font gives for one character (in its
// units, top left at the origin).
struct Stroke {
  float x0, y0, x1, y1;
};
std::vector<Stroke> Strokes(char c) {
  char text[2] = {c, '\0'};
  // Four vertices of 16 bytes per quad: x, y, z floats and a colour.
  static char buffer[64 * 256];
  const int quads = stb_easy_font_print(0, 0, text, nullptr, buffer, sizeof(buffer));
  std::vector<Stroke> out;
  for (int q = 0; q < quads; ++q) {
    const float* v0 = reinterpret_cast<const float*>(buffer + q * 64);
    const float* v2 = reinterpret_cast<const float*>(buffer + q * 64 + 32);
    out.push_back({std::min(v0[0], v2[0]), std::min(v0[1], v2[1]), std::max(v0[0], v2[0]), std::max(v0[1], v2[1])});
  }
  return out;
}

int Advance(char c) {
  char text[2] = {c, '\0'};
  return stb_easy_font_width(text);
}

}  // namespace

std::vector<uint8_t> BuildAsciiFontChunkPayload(const AsciiFontOptions& options) {
  const uint16_t cell = options.cell;
  const uint16_t rows = static_cast<uint16_t>((kLast - kFirst + kColumns) / kColumns);
  const uint32_t width = uint32_t(kColumns) * cell, height = uint32_t(rows) * cell;
  // Format 14 stores four bytes a texel: blue, green, red, alpha.
  std::vector<uint8_t> texels(size_t(width) * height * 4, 0);
  auto put = [&](uint32_t x, uint32_t y) {
    if (x >= width || y >= height) return;
    uint8_t* t = &texels[(size_t(y) * width + x) * 4];
    t[0] = t[1] = t[2] = t[3] = 0xFF;
  };
  std::vector<GlyphSpec> glyphs;
  for (uint16_t c = kFirst; c <= kLast; ++c) {
    const uint32_t u = uint32_t((c - kFirst) % kColumns) * cell;
    const uint32_t v = uint32_t((c - kFirst) / kColumns) * cell;
    const int advance = std::max(1, Advance(static_cast<char>(c)) * options.strokeScale);
    const uint32_t glyphWidth = std::min<uint32_t>(cell, static_cast<uint32_t>(advance));
    if (options.solid) {
      for (uint32_t y = 0; y < cell; ++y)
        for (uint32_t x = 0; x < glyphWidth; ++x) put(u + x, v + y);
    } else {
      // Strokes start one unit down so that the cell keeps a top margin.
      for (const Stroke& s : Strokes(static_cast<char>(c)))
        for (int y = int(s.y0 * options.strokeScale); y < int(s.y1 * options.strokeScale); ++y)
          for (int x = int(s.x0 * options.strokeScale); x < int(s.x1 * options.strokeScale); ++x)
            if (x >= 0 && y + options.strokeScale >= 0 && uint32_t(x) < glyphWidth &&
                uint32_t(y + options.strokeScale) < cell)
              put(u + uint32_t(x), v + uint32_t(y + options.strokeScale));
    }
    GlyphSpec g{c};
    g.u = static_cast<uint16_t>(u);
    g.v = static_cast<uint16_t>(v);
    // The engine puts a glyph's top at the line's top + font size - 3 -
    // bearing y: the cell's top meets the line's top.
    g.bearingY = static_cast<int16_t>((cell - 3) * 64);
    g.advance = static_cast<int16_t>(advance * 64);
    g.width = static_cast<uint8_t>(glyphWidth);
    g.height = static_cast<uint8_t>(std::min<uint16_t>(cell, 255));
    glyphs.push_back(g);
  }
  ZotTexture page;
  page.width = static_cast<uint16_t>(width);
  page.height = static_cast<uint16_t>(height);
  page.format = 14;
  page.levels = FontPageLevels(texels, width, height, FontPageLevelCount(cell));
  page.mips = static_cast<uint8_t>(page.levels.size());
  return FontChunkPayload(GlyphTable(glyphs, cell, true), ZotBigEndian(0, {page}));
}

std::vector<GameDataFile> BuildCommonFontFiles() {
  const std::vector<uint8_t> payload = BuildAsciiFontChunkPayload(AsciiFontOptions{});
  std::vector<GameDataFile> files;
  for (const std::string& path : ExpandGameDataPath(kCommonFontPath)) {
    TgbinWriter w;
    w.AddChunk("zokxChunkFont", kCommonFontChunk, payload, 0, path);
    files.push_back({path, w.Write()});
  }
  return files;
}

}  // namespace testsupport
