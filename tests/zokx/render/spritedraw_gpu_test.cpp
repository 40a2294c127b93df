// Sprites and text strips drawn through the bridge's sprite renderer on the
// GL device (llvmpipe), read back from the back buffer: a sprite from a
// ".zot" texture of a texture chunk, and a line of markup text with a colour
// tag and an icon from the synthetic font.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "draw/rxbridgecommands.h"
#include "drawnvertices.h"
#include "glbridge.h"
#include "materialchunkwriter.h"
#include "renderbridge/zokxzotformat.h"
#include "texture/zokxtexture.h"
#include "texture/zokxtextureidmanager.h"
#include "renderbridge/zorx.h"
#include "renderbridge/zorxbridgeflags.h"
#include "renderbridge/zorxsprite.h"
#include "renderbridge/zorxtexturemanager.h"
#include "textfixture.h"
#include "tgbinparsefixture.h"
#include "tgbinwriter.h"
#include "zokxfont2param.h"
#include "zokxtextmarkup.h"
#include "zotbuilder.h"
#include "ztp3builder.h"

using namespace testsupport;

namespace {

constexpr uint32_t kSize = 64;
constexpr uint32_t kBlack = 0xFF000000u, kRed = 0xFF0000FFu, kGreen = 0xFF00FF00u, kBlue = 0xFFFF0000u,
                   kWhite = 0xFFFFFFFFu;

class SpriteDrawGpu : public TgbinParseFixture {
 protected:
  void SetUp() override {
    TgbinParseFixture::SetUp();
    // "ROOT:" is the build tree, where the sprite effect and shaders are.
    ASSERT_NO_FATAL_FAILURE(gl.Start(kSize, kSize));
    ASSERT_NE(zorxGetSpriteRenderer(), nullptr);
    zorxBridgeFlags = kZorxNativeByteOrder;
    zokxTextureIdManager::Create(16);
    // A black frame in a new sequence.
    zorxSetViewport(0, 0, kSize, kSize, 0, 1);
    zorxNextSequence();
    zorxSetClearColor(0, 0, 0, 1);
    zorxClear(7);
    zorxLoadIdentity();
  }
  void TearDown() override {
    TgbinParseFixture::TearDown();
    zokxTextureIdManager::Destroy();
    gl.Stop();
  }
  static uint32_t At(const std::vector<uint32_t>& px, float x, float y) {
    const size_t i = size_t(y) * kSize + size_t(x);
    return i < px.size() ? px[i] : 0;
  }

  GlBridge gl;
};

TEST_F(SpriteDrawGpu, SpriteFromZotTextureChunk) {
  // A 4 x 4 texture (format 14: bytes blue, green, red, alpha) in four 2 x 2
  // quadrants: red, green / blue, white.
  ZotTexture quads;
  quads.width = quads.height = 4;
  quads.format = 14;
  quads.levels = {std::vector<uint8_t>(64)};
  for (uint32_t y = 0; y < 4; ++y)
    for (uint32_t x = 0; x < 4; ++x) {
      const uint32_t c = y < 2 ? (x < 2 ? kRed : kGreen) : (x < 2 ? kBlue : kWhite);
      const uint8_t bgra[4] = {uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c), uint8_t(c >> 24)};
      for (uint32_t b = 0; b < 4; ++b) quads.levels[0][(y * 4 + x) * 4 + b] = bgra[b];
    }
  // Stored big-endian in the file, as the engine's loader reads it.
  std::vector<uint8_t> file = ZotNative(0, {quads});
  ASSERT_TRUE(zokxZotConvertToNative(file.data(), static_cast<uint32_t>(file.size()), false));
  TgbinWriter w;
  w.AddChunk("zokxChunkTexture", "quads", TextureChunkPayload(file), 0, "data/ui/q.tgbin");
  zokxTgbinDocument* d = Parse(w.Write());
  ASSERT_NE(d, nullptr);
  auto* chunk = static_cast<zokxChunkTexture*>(d->FindChunk(&zokxChunkTypeTexture, "quads"));
  ASSERT_NE(chunk, nullptr);

  // The whole texture, 8 times enlarged, its top left corner at (16, 16).
  zorxSpriteDesc s;
  s.x = 16;
  s.y = 16;
  s.width = 4;
  s.height = 4;
  s.scaleX = s.scaleY = 8;
  s.anchor = 0;
  s.texture = chunk->GetId();
  ASSERT_EQ(zorxDrawSprite(&s), 1);
  const std::vector<uint32_t> px = gl.Finish();
  ASSERT_EQ(px.size(), size_t(kSize) * kSize);
  struct Probe {
    const char* name;
    float x, y;
    uint32_t colour;
  };
  const Probe probes[] = {{"top left quadrant", 24, 24, kRed},     {"top right quadrant", 40, 24, kGreen},
                          {"bottom left quadrant", 24, 40, kBlue}, {"bottom right quadrant", 40, 40, kWhite},
                          {"left of the sprite", 8, 32, kBlack},   {"below the sprite", 32, 56, kBlack},
                          {"inside the top edge", 20, 17, kRed},   {"inside the bottom edge", 44, 46, kWhite}};
  for (const Probe& p : probes) EXPECT_EQ(At(px, p.x, p.y), p.colour) << p.name;
}

// Draws its icons as blue 16 x 12 sprites of the white texture, their top
// left corner at the pen's x and 10 pixels above its y.
class BlueIconText : public zokxTextMarkup {
 public:
  explicit BlueIconText(uint32_t texture) : texture_(texture) {}
  void DrawCustomRun(zokxFont2Param*, const zokxVector2& pen, const float*, int32_t) override {
    zorxSpriteDesc s;
    s.x = pen.x;
    s.y = pen.y - 10.0f;
    s.width = 16;
    s.height = 12;
    s.color[0] = 0;
    s.color[1] = 0;
    s.color[2] = 1;
    s.color[3] = 1;
    s.flags = kZorxSpriteUseColor;
    s.texture = texture_;
    drawn += zorxDrawSprite(&s);
    iconX = pen.x;
    iconY = pen.y - 10.0f;
  }
  float GetCustomRunAdvance(const zokxFont2Param*) override { return 20.0f; }
  int drawn = 0;
  float iconX = 0, iconY = 0;

 private:
  uint32_t texture_;
};

TEST_F(SpriteDrawGpu, TextLineWithColourTagAndIcon) {
  // The font's page: white and opaque everywhere, registered under 0x500.
  constexpr uint32_t kPage = 0x500;
  Ztp3Builder page;
  page.bigEndian = false;
  Ztp3Texture t;
  t.width = 128;
  t.height = 96;
  t.pixels = Ztp3SolidChain(t, {0xFF, 0xFF, 0xFF, 0xFF});
  page.textures = {t};
  const std::vector<uint8_t> block = page.Build();
  ASSERT_EQ(zorxLoadTextures(block.data(), block.size(), kPage, 1), 1);
  TextFixtureFont font;
  font.SetGlyphTexture(kPage);

  zokxTextInitialize();
  {
    BlueIconText text(kPage);
    text.SetFont(font.Get());
    text.position = zokxVector2(4, 8);
    text.depth = 0.0f;
    const std::string line = "<color 0xFF0000FF>AB</color>C<icon btn_A>";
    text.SetText(line.data(), static_cast<int32_t>(line.size()));

    text.Draw();
    EXPECT_EQ(text.drawn, 1);
    // Where the glyph quads go: the strip the bridge recorded last (the
    // icon's sprite is drawn while the glyphs are laid out, before them).
    const rxCommandList* recorded = zorxGetCommandList();
    ASSERT_NE(recorded, nullptr);
    const std::vector<rxDrawCommand_RenderPolygon*> polygons = RecordedPolygons(*recorded);
    ASSERT_FALSE(polygons.empty());
    const std::vector<zokxTextVertex> strip = DrawnTextStrip(*recorded, *polygons.back());
    ASSERT_EQ(strip.size(), 21u);  // three glyphs of seven vertices
    const std::vector<uint32_t> px = gl.Finish();
    ASSERT_EQ(px.size(), size_t(kSize) * kSize);

    // Each glyph quad's centre: vertices 1 (top left) and 4 (bottom right).
    const uint32_t want[3] = {kRed, kRed, kWhite};
    for (int g = 0; g < 3; ++g) {
      const zokxTextVertex& a = strip[g * 7 + 1];
      const zokxTextVertex& b = strip[g * 7 + 4];
      EXPECT_EQ(At(px, (a.x + b.x) / 2, (a.y + b.y) / 2), want[g]) << "glyph " << g;
      // Just outside the quad's left edge, between the glyphs: clear.
      EXPECT_EQ(At(px, a.x - 1, (a.y + b.y) / 2), kBlack) << "left of glyph " << g;
    }
    EXPECT_EQ(At(px, text.iconX + 8, text.iconY + 6), kBlue) << "icon";
    EXPECT_EQ(At(px, text.iconX + 8, text.iconY + 20), kBlack) << "below the icon";
    text.SetText(nullptr, 0);
  }
  zokxTextTerminate();
}

// A half-transparent red sprite with blend code 1 (source alpha, inverse
// source alpha) over a blue clear: blending is switched on for the
// depth-sorted stage of a sequence begun with zorxBeginSequence, so the pixel
// read back is the mix of the two.
TEST_F(SpriteDrawGpu, TranslucentSpriteBlendsOverTheClearColour) {
  constexpr uint32_t kWhiteTexture = 0x600;
  Ztp3Builder white;
  white.bigEndian = false;
  Ztp3Texture t;
  t.width = t.height = 8;
  t.pixels = Ztp3SolidChain(t, {0xFF, 0xFF, 0xFF, 0xFF});
  white.textures = {t};
  const std::vector<uint8_t> block = white.Build();
  ASSERT_EQ(zorxLoadTextures(block.data(), block.size(), kWhiteTexture, 1), 1);

  zorxSetClearColor(0, 0, 1, 1);
  zorxClear(7);
  zorxBeginSequence();
  zorxSpriteDesc s;
  s.x = 16;
  s.y = 16;
  s.width = 8;
  s.height = 8;
  s.scaleX = s.scaleY = 4;
  s.color[0] = 1;
  s.color[1] = 0;
  s.color[2] = 0;
  s.color[3] = 0.5f;
  s.flags = kZorxSpriteUseColor | 1u | (1u << 17);  // blend code 1 for colour and alpha
  s.texture = kWhiteTexture;
  ASSERT_EQ(zorxDrawSprite(&s), 1);
  const std::vector<uint32_t> px = gl.Finish();
  ASSERT_EQ(px.size(), size_t(kSize) * kSize);
  const uint32_t inside = At(px, 32, 32);
  const int r = int(inside & 0xFF), g = int(inside >> 8 & 0xFF), b = int(inside >> 16 & 0xFF);
  EXPECT_NEAR(r, 128, 2) << std::hex << inside;
  EXPECT_EQ(g, 0);
  EXPECT_NEAR(b, 128, 2) << std::hex << inside;
  EXPECT_EQ(At(px, 8, 8), kBlue) << "outside the sprite";
}

}  // namespace
