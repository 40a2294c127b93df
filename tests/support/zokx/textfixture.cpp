#include "textfixture.h"

#include <cstring>

#include "zokxfontglyph.h"
#include "zotbuilder.h"

namespace testsupport {

TextFixtureFont::TextFixtureFont() {
  std::vector<GlyphSpec> glyphs;
  for (uint16_t c = 32; c < 127; ++c) {
    GlyphSpec g{c};
    g.u = static_cast<uint16_t>((c % 16) * 8);
    g.v = static_cast<uint16_t>((c / 16) * 12);
    g.bearingY = 10 * 64;
    g.advance = 10 * 64;
    g.width = 8;
    g.height = 12;
    glyphs.push_back(g);
  }
  table_ = GlyphTable(glyphs, 16, false);
  // Every glyph draws from the font's texture.
  font_ = std::make_unique<zokxChunkFont>();
  font_->fontBinding.glyphTable = table_.data();
  font_->halfSize = 8;
  font_->sizeA = 16;
  font_->sizeB = 16;
  font_->sizeC = 20;
  font_->textureHandle = 0x1234;
}

void TextFixtureFont::SetGlyphTexture(uint32_t id) {
  const uint32_t count = zokxGlyphTableCount(table_.data());
  for (uint32_t g = 0; g < count; ++g)
    std::memcpy(table_.data() + kZokxGlyphTableHeader + g * kZokxGlyphRecordSize, &id, 4);
  font_->textureHandle = id;
}

TextFixtureFont::~TextFixtureFont() { font_->fontBinding.glyphTable = nullptr; }

}  // namespace testsupport
