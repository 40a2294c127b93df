// User-interface sprites drawn on the OpenGL device (llvmpipe) into a
// 1280 x 720 back buffer, the size of the UI reference screen, and read
// back: a plain anchored sprite, a textured one and the fade's plate.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <utility>
#include <vector>

#include "glbridge.h"
#include "kxframework.h"
#include "renderbridge/zorx.h"
#include "renderbridge/zorxbridgeflags.h"
#include "renderbridge/zorxtexturemanager.h"
#include "texture/zokxtexture.h"
#include "texture/zokxtextureidmanager.h"
#include "tgbinparsefixture.h"
#include "ui/kxuifade.h"
#include "ui/kxuisprite.h"
#include "uifilebuilder.h"
#include "uidisplaycamera.h"
#include "ztp3builder.h"

namespace {

constexpr uint32_t kWidth = 1280, kHeight = 720;
constexpr uint32_t kBlack = 0xFF000000u, kRed = 0xFF0000FFu, kGreen = 0xFF00FF00u, kBlue = 0xFFFF0000u,
                   kWhite = 0xFFFFFFFFu;

class UiSpriteDrawGpu : public testsupport::TgbinParseFixture {
 protected:
  void SetUp() override {
    TgbinParseFixture::SetUp();
    ASSERT_NO_FATAL_FAILURE(gl_.Start(kWidth, kHeight));
    zorxBridgeFlags = kZorxNativeByteOrder;
    zokxTextureIdManager::Create(16);
    // The cel-shading texture plain sprites draw from: white everywhere,
    // so texel (64, 0) is white.
    Ztp3Builder celShade;
    celShade.bigEndian = false;
    Ztp3Texture t;
    t.width = 128;
    t.height = 4;
    t.pixels = Ztp3SolidChain(t, {0xFF, 0xFF, 0xFF, 0xFF});
    celShade.textures = {t};
    const std::vector<uint8_t> block = celShade.Build();
    ASSERT_EQ(zorxLoadTextures(block.data(), block.size(), 0x10000001u, 1), 1);
  }
  void TearDown() override {
    TgbinParseFixture::TearDown();
    zokxTextureIdManager::Destroy();
    gl_.Stop();
  }
  // A frame cleared to the colour: `draw` draws, the back buffer comes back.
  std::vector<uint32_t> Frame(float clear, const std::function<void()>& draw) {
    testsupport::BeginUiCameraFrame(kWidth, kHeight, clear);
    draw();
    std::vector<uint32_t> px = gl_.Finish();
    EXPECT_EQ(px.size(), size_t(kWidth) * kHeight);
    return px;
  }
  // Every channel within 8 units.
  static bool Close(uint32_t a, uint32_t b) {
    for (int shift = 0; shift < 32; shift += 8)
      if (std::abs(int(a >> shift & 0xFF) - int(b >> shift & 0xFF)) > 8) return false;
    return true;
  }
  static uint32_t At(const std::vector<uint32_t>& px, uint32_t x, uint32_t y) {
    const size_t i = size_t(y) * kWidth + x;
    return i < px.size() ? px[i] : 0;
  }

  testsupport::GlBridge gl_;
};

TEST_F(UiSpriteDrawGpu, PlainSpriteCoversItsAnchoredRectangle) {
  kxUiSprite sprite(1);
  sprite.anchor = 4;
  sprite.size = zokxVector2(200, 100);
  sprite.SetPosition(640, 360, 0);
  sprite.colour = zokxColor(1, 0, 0, 1);
  const std::vector<uint32_t> px = Frame(0, [&] { sprite.Draw(); });
  struct Probe {
    const char* name;
    uint32_t x, y, colour;
  };
  const Probe probes[] = {{"centre", 640, 360, kRed},
                          {"left of it", 535, 360, kBlack},
                          {"right of it", 745, 360, kBlack},
                          {"inside the left edge", 542, 360, kRed},
                          {"inside the top edge", 640, 312, kRed},
                          {"above it", 640, 305, kBlack}};
  for (const Probe& p : probes) EXPECT_EQ(At(px, p.x, p.y), p.colour) << p.name;
}

TEST_F(UiSpriteDrawGpu, TextureQuartersLandOnTheSpritesQuarters) {
  testsupport::UiFileBuilder b("data/ui/quads.tgbin");
  b.AddTexture("quads", 2, 2, {0xFF0000FFu, 0x00FF00FFu, 0x0000FFFFu, 0xFFFFFFFFu});
  zokxTgbinDocument* document = Parse(b.Write());
  ASSERT_NE(document, nullptr);
  auto* chunk = static_cast<zokxChunkTexture*>(document->FindChunk(&zokxChunkTypeTexture, "quads"));
  ASSERT_NE(chunk, nullptr);
  kxUiSprite sprite(1);
  sprite.SetTextureChunk(chunk);
  EXPECT_EQ(sprite.size.x, 2.0f);
  sprite.size = zokxVector2(100, 100);
  const std::vector<uint32_t> px = Frame(0, [&] { sprite.Draw(); });
  // Each quarter's centre samples its texel (the filtering between the
  // texel centres leaves a few units of the neighbours).
  struct Probe {
    const char* name;
    uint32_t x, y, colour;
  };
  const Probe probes[] = {{"top left", 25, 25, kRed},
                          {"top right", 75, 25, kGreen},
                          {"bottom left", 25, 75, kBlue},
                          {"bottom right", 75, 75, kWhite},
                          {"right of the sprite", 125, 50, kBlack}};
  for (const Probe& p : probes)
    EXPECT_TRUE(Close(At(px, p.x, p.y), p.colour)) << p.name << std::hex << " " << At(px, p.x, p.y);
}

TEST_F(UiSpriteDrawGpu, HalfCoveredFadeGreysAWhiteScreen) {
  kxUiFade fade;
  fade.Init();
  ASSERT_NE(fade.plate, nullptr);
  fade.FadeOut(3000);
  for (int i = 0; i < 30; ++i) fade.Update();  // half of one second at 60 a second
  ASSERT_NEAR(fade.opacity, 0.5f, 1e-4f);
  // In front, at the depth this test's plain screen keeps (the UI screen of
  // the game places the plate's usual depth).
  fade.SetDepth(0.0f);
  const std::vector<uint32_t> px = Frame(1, [&] { fade.plate->Draw(); });
  for (const auto& [x, y] : {std::pair{10u, 10u}, std::pair{640u, 360u}, std::pair{1270u, 710u}}) {
    const uint32_t c = At(px, x, y);
    for (int shift : {0, 8, 16}) {
      const int channel = int(c >> shift & 0xFF);
      EXPECT_GE(channel, 127) << std::hex << c;
      EXPECT_LE(channel, 128) << std::hex << c;
    }
  }
}

}  // namespace
