// The framework text element drawn on the OpenGL device (llvmpipe) into a
// 1280 x 720 back buffer cleared to mid grey, and read back: the glyph quad
// of a white "A" in the synthetic font (a solid white glyph texture), its
// drop shadow and the outline around a black "A".
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "drawnvertices.h"
#include "glbridge.h"
#include "renderbridge/zorx.h"
#include "renderbridge/zorxbridgeflags.h"
#include "renderbridge/zorxtexturemanager.h"
#include "textfixture.h"
#include "uidisplaycamera.h"
#include "texture/zokxtextureidmanager.h"
#include "ui/kxuifont.h"
#include "zokxsystem.h"
#include "zokxtext.h"
#include "ztp3builder.h"

namespace {

constexpr uint32_t kWidth = 1280, kHeight = 720;
constexpr uint32_t kPage = 0x500;
constexpr uint32_t kBlack = 0xFF000000u, kWhite = 0xFFFFFFFFu, kGrey = 0xFF808080u;

class UiFontDrawGpu : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(gl_.Start(kWidth, kHeight));
    zorxBridgeFlags = kZorxNativeByteOrder;
    zokxTextureIdManager::Create(16);
    Ztp3Builder page;
    page.bigEndian = false;
    Ztp3Texture t;
    t.width = 128;
    t.height = 96;
    t.pixels = Ztp3SolidChain(t, {0xFF, 0xFF, 0xFF, 0xFF});
    page.textures = {t};
    const std::vector<uint8_t> block = page.Build();
    ASSERT_EQ(zorxLoadTextures(block.data(), block.size(), kPage, 1), 1);
    font_.SetGlyphTexture(kPage);
    zokxTextInitialize();
    if (zokxSystem::Get() == nullptr) ownSystem_ = zokxSystem::Create();
    zokxSystem::Get()->SelectLanguage(1);
  }
  void TearDown() override {
    zokxSystem::Get()->SelectLanguage(0);
    if (ownSystem_ != nullptr) zokxSystem::Destroy();
    zokxTextTerminate();
    zokxTextureIdManager::Destroy();
    gl_.Stop();
  }
  // An "A" at (100, 100), anchor 0, in the colour, drawn on mid grey; the
  // quad of the last pass (the main one) and the pixels.
  struct Result {
    float x0, y0, x1, y1;
    std::vector<uint32_t> px;
  };
  Result DrawA(uint32_t colour, bool shadow, bool outline) {
    Result r{};
    testsupport::BeginUiCameraFrame(kWidth, kHeight, 0.5f);
    kxUiFont text(1);
    EXPECT_TRUE(text.AttachFont(font_.Get()));
    text.SetText("A");
    text.SetPosition(100, 100);
    text.SetPositionZ(-0.5f);
    text.SetAnchor(0);
    text.SetColor(colour);
    text.SetShadow(shadow ? 1 : 0);
    text.SetOutline(outline ? 1 : 0);
    text.Draw();
    const rxCommandList* recorded = zorxGetCommandList();
    EXPECT_NE(recorded, nullptr);
    if (recorded != nullptr) {
      const auto polygons = testsupport::RecordedPolygons(*recorded);
      EXPECT_FALSE(polygons.empty());
      if (!polygons.empty()) {
        const std::vector<zokxTextVertex> strip = testsupport::DrawnTextStrip(*recorded, *polygons.back());
        EXPECT_EQ(strip.size(), 7u);
        if (strip.size() >= 7) {
          r.x0 = strip[1].x;
          r.y0 = strip[1].y;
          r.x1 = strip[4].x;
          r.y1 = strip[4].y;
        }
      }
    }
    r.px = gl_.Finish();
    EXPECT_EQ(r.px.size(), size_t(kWidth) * kHeight);
    return r;
  }
  // Every channel within 8 units.
  static bool Close(uint32_t a, uint32_t b) {
    for (int shift = 0; shift < 32; shift += 8)
      if (std::abs(int(a >> shift & 0xFF) - int(b >> shift & 0xFF)) > 8) return false;
    return true;
  }
  static uint32_t At(const std::vector<uint32_t>& px, float x, float y) {
    const size_t i = size_t(y) * kWidth + size_t(x);
    return i < px.size() ? px[i] : 0;
  }

  testsupport::GlBridge gl_;
  testsupport::TextFixtureFont font_;
  zokxSystem* ownSystem_ = nullptr;
};

TEST_F(UiFontDrawGpu, WhiteGlyphOnItsQuad) {
  const Result r = DrawA(0xFFFFFFFFu, false, false);
  EXPECT_FLOAT_EQ(r.x1 - r.x0, 8.0f);
  EXPECT_FLOAT_EQ(r.y1 - r.y0, 12.0f);
  EXPECT_FLOAT_EQ(r.x0, 100.0f);
  const float cx = (r.x0 + r.x1) / 2, cy = (r.y0 + r.y1) / 2;
  EXPECT_TRUE(Close(At(r.px, cx, cy), kWhite)) << std::hex << At(r.px, cx, cy);
  EXPECT_TRUE(Close(At(r.px, r.x1 + 3, cy), kGrey)) << std::hex << At(r.px, r.x1 + 3, cy);
}

TEST_F(UiFontDrawGpu, DefaultShadowFallsBelowRight) {
  const Result r = DrawA(0xFFFFFFFFu, true, false);
  const uint32_t corner = At(r.px, r.x1 + 1, r.y1 + 1);
  EXPECT_TRUE(Close(corner, kBlack)) << std::hex << corner;
  const uint32_t centre = At(r.px, (r.x0 + r.x1) / 2, (r.y0 + r.y1) / 2);
  EXPECT_TRUE(Close(centre, kWhite)) << std::hex << centre;
}

TEST_F(UiFontDrawGpu, BlackTextHasAWhiteOutline) {
  const Result r = DrawA(0x000000FFu, false, true);
  const float cy = (r.y0 + r.y1) / 2;
  const uint32_t outside = At(r.px, r.x0 - 1, cy);
  EXPECT_TRUE(Close(outside, kWhite)) << std::hex << outside;
  const uint32_t centre = At(r.px, (r.x0 + r.x1) / 2, cy);
  EXPECT_TRUE(Close(centre, kBlack)) << std::hex << centre;
  EXPECT_TRUE(Close(At(r.px, r.x1 + 3, cy), kGrey));
}

}  // namespace
