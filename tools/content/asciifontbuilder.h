// Font chunks of the printable ASCII characters (32-126): each glyph is
// rasterised from stb_easy_font's strokes, enlarged, into its own cell of a
// white texture whose alpha carries the strokes (or, for tests, every cell
// fully opaque). The payload is what a font chunk stores: the big-endian
// glyph table and the texture container.
//
//   std::vector<uint8_t> payload = BuildAsciiFontChunkPayload(AsciiFontOptions{});
//   for (GameDataFile& f : BuildCommonFontFiles()) ...;  // the game's common font
#pragma once

#include <cstdint>
#include <vector>

#include "gamedatafolder.h"

namespace testsupport {

// The common font of the user interface and its chunk.
constexpr const char* kCommonFontPath = "data/ui/font/_SPEC/tggame_cmn_%LANG_FONT%.tgbin";
constexpr const char* kCommonFontChunk = "tggame_cmn";

struct AsciiFontOptions {
  uint16_t cell = 32;        // cell size in texels, also the font size
  uint16_t strokeScale = 2;  // texels per stroke unit
  bool solid = false;        // every cell fully opaque
};

std::vector<uint8_t> BuildAsciiFontChunkPayload(const AsciiFontOptions& options);
// The common font file at every path its tokens can give, each with the
// font chunk of the default options.
std::vector<GameDataFile> BuildCommonFontFiles();

}  // namespace testsupport
