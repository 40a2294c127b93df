// Screen passes, a colour filter, the screen fit's presentation and a scene
// capture on the GL device (llvmpipe), with the post-effect shader pack the
// build writes, read back from the back buffer.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "effects/zokxcolorfilter.h"
#include "effects/zokxposteffectmanager.h"
#include "effects/zokxrendertexture.h"
#include "effects/zokxscreenpass.h"
#include "glbridge.h"
#include "render/zokxscreenfit.h"
#include "renderbridge/zorx.h"
#include "renderbridge/zorxbridgeflags.h"
#include "renderbridge/zorxrendertargetmanager.h"
#include "renderbridge/zorxsprite.h"
#include "renderbridge/zorxtexturemanager.h"
#include "ztp3builder.h"

namespace {

constexpr uint32_t kSize = 64;
constexpr uint32_t kTwoColours = 300;

uint8_t R(uint32_t c) { return uint8_t(c); }
uint8_t G(uint32_t c) { return uint8_t(c >> 8); }
uint8_t A(uint32_t c) { return uint8_t(c >> 24); }

class PostEffectGpu : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(gl.Start(kSize, kSize));
    zorxBridgeFlags = kZorxNativeByteOrder;
    zorxSetTextureIdBase(0);
    ASSERT_NO_FATAL_FAILURE(gl.LoadPostEffectShaders());
    // A 4 x 4 texture: red top half, green bottom half (bytes b, g, r, a).
    Ztp3Builder b;
    b.bigEndian = false;
    Ztp3Texture t;
    t.pixels = Ztp3SolidChain(t, {0x00, 0x00, 0xFF, 0xFF});
    for (size_t i = 32; i < 64 && i < t.pixels.size(); i += 4) {
      t.pixels[i] = 0x00;
      t.pixels[i + 1] = 0xFF;
      t.pixels[i + 2] = 0x00;
    }
    b.textures.push_back(t);
    const std::vector<uint8_t> block = b.Build();
    ASSERT_EQ(zorxLoadTextures(block.data(), block.size(), kTwoColours, 1), 1);
    zokxRenderTextureManager::Initialize();
    zorxLoadIdentity();
    // The projection of full-screen passes.
    zorxSetOrthoProjection(-1, 1, -1, 1, 1, 524288);
    zorxSetDefaultRenderTarget();
    zorxBeginSequence();  // blending sprites blend from its second stage on
    zorxSetViewport(0, 0, kSize, kSize, 0, 1);
    zorxSetClearColor(0, 0, 0, 1);
    zorxClear(7);
  }
  void TearDown() override {
    zokxRenderTextureManager::Shutdown();
    gl.Stop();
  }
  // Draws a texture over the whole back buffer without blending.
  void Show(int32_t texture, float w, float h) {
    zorxNextSequence();
    zorxSetDefaultRenderTarget();
    zorxSetViewport(0, 0, kSize, kSize, 0, 1);
    zokxFilterBlit(texture, 0, 0, w, h, kSize / w, kSize / h, 0, 0, 0);
  }
  static uint32_t At(const std::vector<uint32_t>& px, uint32_t x, uint32_t y) {
    const size_t i = size_t(y) * kSize + x;
    return i < px.size() ? px[i] : 0;
  }

  testsupport::GlBridge gl;
};

TEST_F(PostEffectGpu, BlitAndDownsampleKeepBothColoursInPlace) {
  zokxFilterBlit(kTwoColours, 0, 0, 4, 4, 16, 16, 0, 0, 0);
  std::vector<uint32_t> px = gl.Finish();
  ASSERT_EQ(px.size(), size_t(kSize) * kSize);
  EXPECT_EQ(R(At(px, 32, 8)), 255);
  EXPECT_EQ(G(At(px, 32, 56)), 255);
  EXPECT_EQ(R(At(px, 32, 56)), 0);

  // Down-sample the texture into a 32 x 32 target, then show the target.
  zokxRenderTexture* half = zokxRenderTextureManager::GetInstance()->CreateTexture(32, 32, 1, 0);
  ASSERT_NE(half, nullptr);
  zokxFilterDownsample(half->GetTargetId(0), 0, 0, 32, 32, kTwoColours, 0, 0, 4, 4);
  Show(half->GetTargetId(0), 32, 32);
  px = gl.Finish();
  EXPECT_GT(R(At(px, 32, 8)), 200);
  EXPECT_LT(G(At(px, 32, 8)), 50);
  EXPECT_GT(G(At(px, 32, 56)), 200);
  EXPECT_LT(R(At(px, 32, 56)), 50);
}

TEST_F(PostEffectGpu, RadialFilterDarkensCornersMoreThanTheCentre) {
  zokxFilterFillColor(0.5f, 0.5f, 0.5f, 1.0f);
  zokxColorFilterRadial radial;
  const float centre[4] = {0, 0, 0, 0}, inner[4] = {0, 0, 0, 0.2f}, outer[4] = {0, 0, 0, 1.0f};
  radial.SetColors(centre, inner, outer);
  radial.SetThreshold(0.3f);
  radial.Draw();
  const std::vector<uint32_t> px = gl.Finish();
  ASSERT_EQ(px.size(), size_t(kSize) * kSize);
  const int middle = R(At(px, 32, 32)), corner = R(At(px, 1, 1));
  EXPECT_GT(middle, 100);
  EXPECT_LT(corner, middle - 40);
}

TEST_F(PostEffectGpu, PresentInFitModeLeavesBlackBarsAboveAndBelow) {
  // A white scene target, presented into a back buffer filled red.
  zokxRenderTexture* scene = zokxRenderTextureManager::GetInstance()->CreateTexture(kSize, kSize, 1, 0);
  ASSERT_NE(scene, nullptr);
  zorxNextSequence();
  zorxSetRenderTarget(scene->GetTargetId(0));
  zorxSetViewport(0, 0, kSize, kSize, 0, 1);
  zorxSetClearColor(1, 1, 1, 1);
  zorxClear(1);
  zorxNextSequence();
  zorxSetDefaultRenderTarget();
  zorxSetViewport(0, 0, kSize, kSize, 0, 1);
  zorxSetClearColor(1, 0, 0, 1);
  zorxClear(1);
  zokxScreenSizes s;
  s.screenWidth = s.screenHeight = s.renderWidth = s.renderHeight = kSize;
  zokxScreenFit fit;
  // A square screen in a client twice as tall as wide.
  zokxScreenFit::Compute(&fit, s, kSize, kSize, kSize, kSize, zokxScreenFit::kFit, 32, 64);
  ASSERT_FLOAT_EQ(fit.screenY, 16.0f);
  zokxScreenFit::Present(&fit, s, scene->GetTargetId(0));
  const std::vector<uint32_t> px = gl.Finish();
  ASSERT_EQ(px.size(), size_t(kSize) * kSize);
  for (uint32_t y : {2u, 13u, 50u, 61u}) EXPECT_EQ(At(px, 32, y) & 0xFFFFFFu, 0u) << "bar row " << y;
  for (uint32_t y : {18u, 32u, 45u}) EXPECT_EQ(At(px, 32, y) & 0xFFFFFFu, 0xFFFFFFu) << "image row " << y;
}

TEST_F(PostEffectGpu, AModeOneCaptureKeepsAlphaOne) {
  // A scene whose alpha is 0 everywhere.
  zokxRenderTexture* scene = zokxRenderTextureManager::GetInstance()->CreateTexture(kSize, kSize, 1, 0);
  zokxRenderTexture* capture0 = zokxRenderTextureManager::GetInstance()->CreateTexture(kSize, kSize, 1, 0);
  zokxRenderTexture* capture1 = zokxRenderTextureManager::GetInstance()->CreateTexture(kSize, kSize, 1, 0);
  ASSERT_TRUE(scene && capture0 && capture1);
  zorxNextSequence();
  zorxSetRenderTarget(scene->GetTargetId(0));
  zorxSetViewport(0, 0, kSize, kSize, 0, 1);
  zorxSetClearColor(0.5f, 0.5f, 0.5f, 0);
  zorxClear(1);
  zokxCopySceneToTexture(capture1, 1, scene->GetTargetId(0), kSize, kSize);
  zokxCopySceneToTexture(capture0, 0, scene->GetTargetId(0), kSize, kSize);
  // The two captures side by side, copied with their alpha.
  zorxNextSequence();
  zorxSetDefaultRenderTarget();
  zorxSetViewport(0, 0, kSize, kSize, 0, 1);
  zokxFilterBlit(capture1->GetTargetId(0), 0, 0, kSize / 2, kSize, 1, 1, 0, 0, 0);
  zokxFilterBlit(capture0->GetTargetId(0), kSize / 2, 0, kSize / 2, kSize, 1, 1, 0, 0, 0);
  const std::vector<uint32_t> px = gl.Finish();
  ASSERT_EQ(px.size(), size_t(kSize) * kSize);
  EXPECT_EQ(A(At(px, 16, 32)), 255);
  EXPECT_NEAR(R(At(px, 16, 32)), 128, 2);
  EXPECT_EQ(A(At(px, 48, 32)), 0);
}

}  // namespace

TEST_F(PostEffectGpu, BothCaptureModesKeepThePictureInPlace) {
  // A scene of the two-colour texture: red top half, green bottom half.
  zokxRenderTexture* scene = zokxRenderTextureManager::GetInstance()->CreateTexture(kSize, kSize, 1, 0);
  ASSERT_NE(scene, nullptr);
  zorxNextSequence();
  zorxSetRenderTarget(scene->GetTargetId(0));
  zorxSetViewport(0, 0, kSize, kSize, 0, 1);
  zorxSetClearColor(0, 0, 0, 0);
  zorxClear(1);
  zokxFilterBlit(kTwoColours, 0, 0, 4, 4, 16, 16, 0, 0, 0);
  for (int32_t mode : {1, 0}) {
    // Made at another size and recreated at the scene's, as a resize does.
    zokxRenderTexture* capture = zokxRenderTextureManager::GetInstance()->CreateTexture(kSize / 2, kSize / 2, 1, 0);
    ASSERT_NE(capture, nullptr);
    zokxRenderTextureManager::GetInstance()->Recreate(capture, -1, kSize, kSize, -1, -1);
    zokxCopySceneToTexture(capture, mode, scene->GetTargetId(0), kSize, kSize);
    Show(capture->GetTargetId(0), kSize, kSize);
    const std::vector<uint32_t> px = gl.Finish();
    ASSERT_EQ(px.size(), size_t(kSize) * kSize);
    EXPECT_GT(R(At(px, 32, 8)), 240) << "mode " << mode << ": the red top";
    EXPECT_LT(G(At(px, 32, 8)), 16) << "mode " << mode;
    EXPECT_GT(G(At(px, 32, 56)), 240) << "mode " << mode << ": the green bottom";
    EXPECT_LT(R(At(px, 32, 56)), 16) << "mode " << mode;
  }
}
