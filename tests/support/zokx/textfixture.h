#pragma once
// A synthetic bitmap font for text tests (every printable ASCII character:
// advance 10 px, 8 x 12 px quads, bearing y 10 px; narrow advance 8, wide
// 16, cell height 16, line height 20).

#include <cstdint>
#include <memory>
#include <vector>

#include "render/zokxchunkfont.h"

namespace testsupport {

class TextFixtureFont {
 public:
  TextFixtureFont();
  ~TextFixtureFont();
  zokxChunkFont* Get() { return font_.get(); }
  // Every glyph record names this texture (the id its draws use).
  void SetGlyphTexture(uint32_t id);

 private:
  std::vector<uint8_t> table_;
  std::unique_ptr<zokxChunkFont> font_;
};

}  // namespace testsupport
