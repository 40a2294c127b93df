// Texture containers for tests, written by hand in big-endian file order
// (independently of the engine's builder) or through the engine's builder in
// native order; glyph tables for font chunks; texture and font chunk
// payloads.
//
//   ZotTexture t{.width = 4, .height = 4, .format = 0, .mips = 3};
//   t.levels = ZotLevels(0, 0, 4, 4, false, 3, 0xAB);   // filled levels
//   std::vector<uint8_t> file = ZotBigEndian(0, {t});
#pragma once

#include <cstdint>
#include <vector>

namespace testsupport {

struct ZotTexture {
  uint32_t id = 0;
  uint16_t width = 0;
  uint16_t height = 0;
  uint8_t format = 0;
  bool cube = false;
  uint8_t mips = 1;  // declared level count (the size table has this many)
  // Level data as it stands in the file; fewer entries than `mips` make a
  // container that lacks levels.
  std::vector<std::vector<uint8_t>> levels;
};

// Size of level `i` by the container's format tables (0 for an unknown
// format).
uint32_t ZotLevelSize(uint8_t kind, uint8_t format, uint32_t width, uint32_t height, bool cube, uint32_t level);
// `count` levels of the right sizes, every byte `fill`.
std::vector<std::vector<uint8_t>> ZotLevels(uint8_t kind, uint8_t format, uint32_t width, uint32_t height, bool cube,
                                            uint32_t count, uint8_t fill);

// Kind 0 "ZTP3", 1 "ZTXR", 2 "ZTWD".
std::vector<uint8_t> ZotBigEndian(uint8_t kind, const std::vector<ZotTexture>& textures);
// Through the engine's zokxMakeZot (every entry of `levels` must be there).
std::vector<uint8_t> ZotNative(uint8_t kind, const std::vector<ZotTexture>& textures);

// Texture chunk payload: the 12-byte header (byte 0, u16 values at 2 and 4,
// container size) and the container.
std::vector<uint8_t> TextureChunkPayload(const std::vector<uint8_t>& container, uint8_t byte0 = 0, uint16_t value2 = 0,
                                         uint16_t value4 = 0);

// A glyph for the glyph-table builder.
struct GlyphSpec {
  uint16_t code;
  uint16_t u = 0, v = 0;
  int16_t bearingX = 0, bearingY = 0, advance = 0;
  uint8_t width = 0, height = 0;
};
// A glyph table (big-endian, as font chunks store it, or native): glyphs
// sorted by code, first-glyph indexes per high byte (-1 where none), search
// distances spanning each glyph's high-byte group.
std::vector<uint8_t> GlyphTable(std::vector<GlyphSpec> glyphs, uint32_t fontSize, bool bigEndian);

// The levels of a font page in format 14, four bytes a texel in the file's
// order with the alpha (the glyphs' coverage) first: level 0 is `texels`
// and each next level halves the size. A texel of a level stands for the
// four under it: its colour their mean weighted by their alpha, its alpha
// the most of theirs, so that a stroke narrower than the level's texel
// keeps its strength (a little bolder) instead of fading into the ground
// beside it. A page shrunk on the screen then samples a level near its
// drawn size, where every stroke shows at about one weight, instead of
// level 0, where the samples fall on some strokes and between others. At
// most `count` levels, none below 1 texel.
std::vector<std::vector<uint8_t>> FontPageLevels(const std::vector<uint8_t>& texels, uint32_t width, uint32_t height,
                                                 uint32_t count);

// The levels a page of glyph cells of `cell` texels keeps: down to a cell
// of 16 texels, which a text drawn at half its cell's size or smaller
// samples; a smaller level's strengthened strokes run a small letter's
// strokes into one blot ("io" of a 5-pixel "Attention" reads as a digit).
uint32_t FontPageLevelCount(uint32_t cell);

// Font chunk payload: {glyph table size, container size}, table, container.
std::vector<uint8_t> FontChunkPayload(const std::vector<uint8_t>& glyphTable, const std::vector<uint8_t>& container);

}  // namespace testsupport
