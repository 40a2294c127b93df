// The post filter stack's chain on the GL device (llvmpipe) with the
// post-effect shader pack the build writes: a scene in the scene target
// goes through the chain and is read back from the back buffer.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "effects/zokxmsaaresolve.h"
#include "effects/zokxposteffectmanager.h"
#include "effects/zokxpostfilter.h"
#include "effects/zokxrendertexture.h"
#include "effects/zokxscreenpass.h"
#include "glbridge.h"
#include "renderbridge/zorx.h"
#include "renderbridge/zorxbridgeflags.h"
#include "renderbridge/zorxrendertargetmanager.h"
#include "renderbridge/zorxtexturemanager.h"

namespace {

constexpr uint32_t kSize = 64;

int R(uint32_t c) { return int(c & 0xFF); }
int G(uint32_t c) { return int((c >> 8) & 0xFF); }
int B(uint32_t c) { return int((c >> 16) & 0xFF); }

zokxSceneTargets g_targets;
zokxSceneTargets Targets() { return g_targets; }

class PostFilterGpu : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(gl.Start(kSize, kSize));
    zorxBridgeFlags = kZorxNativeByteOrder;
    zorxSetTextureIdBase(0);
    ASSERT_NO_FATAL_FAILURE(gl.LoadPostEffectShaders());
    zokxRenderTextureManager::Initialize();
    zokxRenderTextureManager* m = zokxRenderTextureManager::GetInstance();
    g_targets = zokxSceneTargets{};
    g_targets.scene = m->CreateMultiTexture(2, 0, kSize, kSize, 0x20001, 0x20, 2, 1);
    g_targets.velocity = m->CreateMultiTexture(1, 0, kSize, kSize, 0x20001, 0x20, 2, 1);
    ASSERT_TRUE(g_targets.scene && g_targets.velocity);
    g_targets.renderWidth = g_targets.renderHeight = g_targets.screenWidth = g_targets.screenHeight = kSize;
    zokxSetSceneTargetSource(&Targets);
    // The work textures the manager's start-up makes.
    for (uint32_t format : {1u, 1u, 1u, 3u, 1u, 3u}) ASSERT_NE(m->CreateTexture(kSize, kSize, format, 0, 1), nullptr);
    stack.SetSize(kSize, kSize);
    stack.SetViewport(0, 0, kSize, kSize, 0, 1);
    stack.SetDepthRange(1, 1000);
    zokxPostFilterStack::SetGlareAreas(kSize, kSize);
    zorxLoadIdentity();
    // The projection of full-screen passes.
    zorxSetOrthoProjection(0, kSize, 0, kSize, 1, 524288);
    zorxSetDefaultRenderTarget();
    zorxBeginSequence();
    zorxSetViewport(0, 0, kSize, kSize, 0, 1);
    zorxSetClearColor(0, 0, 0, 1);
    zorxClear(7);
  }
  void TearDown() override {
    zokxSetSceneTargetSource(nullptr);
    zokxRenderTextureManager::Shutdown();
    gl.Stop();
  }
  int32_t Scene() const { return g_targets.scene->GetTargetId(0); }
  // Fills a rectangle of the scene's colour plane.
  void Fill(float r, float g, float b, float x, float y, float w, float h) {
    zorxNextSequence();
    zorxSetRenderTarget(Scene());
    zorxSetViewport(x, y, w, h, 0, 1);
    zorxBeginSequence();
    zokxFilterFillColor(r, g, b, 1);
    zorxNextSequence();
    zorxSetDefaultRenderTarget();
  }
  // Clears the scene's colour (the mask plane to 0) and fills the rectangle.
  void PaintScene(float r, float g, float b, float x, float y, float w, float h) {
    zorxNextSequence();
    zorxSetRenderTarget(Scene());
    zorxSetViewport(0, 0, kSize, kSize, 0, 1);
    zorxBeginSequence();
    zorxSetClearColor(0, 0, 0, 0);
    zorxClear(7);
    zorxNextSequence();
    zorxSetDefaultRenderTarget();
    Fill(r, g, b, x, y, w, h);
  }
  void Run() { stack.Run(g_targets.velocity->GetTargetId(0), Scene(), g_targets.scene->GetTargetId(1)); }
  // The scene target on the back buffer, read back.
  std::vector<uint32_t> Show() {
    zorxNextSequence();
    zorxSetDefaultRenderTarget();
    zorxSetViewport(0, 0, kSize, kSize, 0, 1);
    zorxBeginSequence();
    zokxFilterBlit(Scene(), 0, 0, kSize, kSize, 1, 1, 0, 0, 0);
    return gl.Finish();
  }
  static uint32_t At(const std::vector<uint32_t>& px, uint32_t x, uint32_t y) {
    const size_t i = size_t(y) * kSize + x;
    return i < px.size() ? px[i] : 0xDEADBEEF;
  }

  testsupport::GlBridge gl;
  zokxPostFilterStack stack;
};

TEST_F(PostFilterGpu, ColourConversionModeZeroTurnsARedSceneGrey) {
  PaintScene(1, 0, 0, 0, 0, kSize, kSize);
  stack.SetColorConvertEnabled(1);
  stack.SetColorConvertMode(0);
  Run();
  const std::vector<uint32_t> px = Show();
  ASSERT_EQ(px.size(), size_t(kSize) * kSize);
  for (uint32_t p : {At(px, 32, 32), At(px, 2, 2), At(px, 61, 61)}) {
    EXPECT_NEAR(R(p), 76, 3) << std::hex << p;  // 0.299 of red
    EXPECT_NEAR(G(p), R(p), 1) << std::hex << p;
    EXPECT_NEAR(B(p), R(p), 1) << std::hex << p;
  }
}

TEST_F(PostFilterGpu, RadialBlurAtStrengthZeroLeavesThePixels) {
  // Red above, green below.
  PaintScene(1, 0, 0, 0, 0, kSize, kSize / 2);
  Fill(0, 1, 0, 0, kSize / 2, kSize, kSize / 2);
  stack.SetRadialBlurEnabled(1);
  stack.SetRadialBlurStrength(0.0f);
  stack.SetRadialBlurQuality(2);
  Run();
  const std::vector<uint32_t> px = Show();
  ASSERT_EQ(px.size(), size_t(kSize) * kSize);
  for (uint32_t y = 0; y < kSize; ++y)
    for (uint32_t x = 0; x < kSize; ++x) {
      const uint32_t want = y < kSize / 2 ? 0x0000FFu : 0x00FF00u;
      ASSERT_EQ(At(px, x, y) & 0xFFFFFFu, want) << x << ", " << y;
    }
}

TEST_F(PostFilterGpu, GlareBrightensThePixelsAroundAWhiteSquare) {
  // Without glare the ring around the square stays black.
  struct Point {
    uint32_t x, y;
  };
  const Point ring[] = {{21, 32}, {42, 32}, {32, 21}, {32, 42}};
  const auto brightness = [&](const std::vector<uint32_t>& px) {
    int sum = 0;
    for (const Point& p : ring) sum += R(At(px, p.x, p.y)) + G(At(px, p.x, p.y)) + B(At(px, p.x, p.y));
    return sum;
  };
  PaintScene(1, 1, 1, 24, 24, 16, 16);
  Run();
  std::vector<uint32_t> px = Show();
  ASSERT_EQ(px.size(), size_t(kSize) * kSize);
  EXPECT_EQ(brightness(px), 0);
  EXPECT_EQ(At(px, 32, 32) & 0xFFFFFFu, 0xFFFFFFu);

  PaintScene(1, 1, 1, 24, 24, 16, 16);
  stack.SetGlareEnabled(1);
  Run();
  px = Show();
  EXPECT_GT(brightness(px), 4 * 3 * 20);
  for (const Point& p : ring) EXPECT_GT(R(At(px, p.x, p.y)), 10) << p.x << ", " << p.y;
  // The square itself stays white and far corners dark.
  EXPECT_EQ(At(px, 32, 32) & 0xFFFFFFu, 0xFFFFFFu);
  EXPECT_LT(R(At(px, 1, 1)), 40);
}

}  // namespace
