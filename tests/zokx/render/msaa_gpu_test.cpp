// The multisample passes on the GL device (llvmpipe, at most 4 samples):
// a transparent layer drawn into a multisampled scene target resolves into
// the resolved target, the depth plane resolves into the copy target, and
// the restore brings the resolved scene back into the multisampled one.
// Results are shown on the back buffer and read back from it.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "effects/zokxlayertransparent.h"
#include "effects/zokxmsaaresolve.h"
#include "effects/zokxposteffectmanager.h"
#include "effects/zokxrendertexture.h"
#include "effects/zokxscreenpass.h"
#include "glbridge.h"
#include "renderbridge/zorx.h"
#include "renderbridge/zorxbridgeflags.h"
#include "renderbridge/zorxrendertargetmanager.h"
#include "renderbridge/zorxsprite.h"
#include "renderbridge/zorxtexturemanager.h"

namespace {

constexpr uint32_t kSize = 64;

int R(uint32_t c) { return int(c & 0xFF); }
int G(uint32_t c) { return int((c >> 8) & 0xFF); }
int B(uint32_t c) { return int((c >> 16) & 0xFF); }

zokxSceneTargets g_targets;
zokxSceneTargets Targets() { return g_targets; }

// A draw node that fills the bound target's viewport with red.
struct RedNode : zokxDrawNode {
  void Draw(zokxLayer*) override { zokxFilterFillColor(1, 0, 0, 1); }
};

class MsaaGpu : public ::testing::TestWithParam<uint32_t> {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(gl.Start(kSize, kSize));
    zorxBridgeFlags = kZorxNativeByteOrder;
    zorxSetTextureIdBase(0);
    ASSERT_NO_FATAL_FAILURE(gl.LoadPostEffectShaders());
    zokxRenderTextureManager::Initialize();
    zokxRenderTextureManager* m = zokxRenderTextureManager::GetInstance();
    // The scene targets at the back buffer's size, the scene multisampled.
    g_targets = zokxSceneTargets{};
    g_targets.scene = m->CreateMultiTexture(2, 0, kSize, kSize, 0x20001, 0x20, 2, 1);
    g_targets.resolved = m->CreateMultiTexture(2, 0, kSize, kSize, 0x20001, 0x20, 2, 1);
    g_targets.copy = m->CreateTexture(kSize, kSize, 1, 0, 2, 1);
    ASSERT_TRUE(g_targets.scene && g_targets.resolved && g_targets.copy);
    g_targets.multisample = 1;
    g_targets.sampleCount = GetParam();
    g_targets.sceneTargetSwitch = 1;
    g_targets.renderWidth = g_targets.renderHeight = g_targets.screenWidth = g_targets.screenHeight = kSize;
    zokxSetSceneTargetSource(&Targets);
    zokxGetRenderTargetOps().setSampleCount(g_targets.scene->GetTargetId(0), GetParam());
    zorxFlip();  // the sample count takes effect at the frame swap
    zorxLoadIdentity();
    zorxSetOrthoProjection(-1, 1, -1, 1, 1, 524288);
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
  static void Fill(int32_t targetId, float r, float g, float b, float depth) {
    zorxNextSequence();
    zorxSetRenderTarget(targetId);
    zorxSetViewport(0, 0, kSize, kSize, 0, 1);
    zorxSetClearColor(r, g, b, 1);
    zorxSetClearDepth(depth);
    zorxClear(7);
    zorxNextSequence();
    zorxSetDefaultRenderTarget();
    zorxSetClearDepth(1.0f);
  }
  // Shows a single-sampled target on the whole back buffer and reads the
  // back buffer's centre pixel.
  uint32_t ShowCentre(int32_t texture) {
    zorxNextSequence();
    zorxSetDefaultRenderTarget();
    zorxSetViewport(0, 0, kSize, kSize, 0, 1);
    zokxFilterBlit(texture, 0, 0, kSize, kSize, 1, 1, 0, 0, 0);
    const std::vector<uint32_t> pixels = gl.Finish();
    const size_t i = size_t(kSize / 2) * kSize + kSize / 2;
    return i < pixels.size() ? pixels[i] : 0xDEADBEEF;
  }

  testsupport::GlBridge gl;
};

TEST_P(MsaaGpu, ARedQuadOfATransparentLayerResolvesToRed) {
  Fill(g_targets.scene->GetTargetId(0), 0, 0, 0, 1);
  Fill(g_targets.resolved->GetTargetId(0), 0, 0, 1, 1);
  zokxLayerTransparent layer("TRANSPARENT", nullptr);
  RedNode node;
  layer.AddNode(&node);
  layer.Draw();
  const uint32_t c = ShowCentre(g_targets.resolved->GetTargetId(0));
  EXPECT_GT(R(c), 240) << std::hex << c;
  EXPECT_LT(G(c), 16) << std::hex << c;
  EXPECT_LT(B(c), 16) << std::hex << c;
}

TEST_P(MsaaGpu, DepthPlaneResolvesIntoTheCopyTarget) {
  Fill(g_targets.scene->GetTargetId(0), 0, 0, 0, 0.25f);
  Fill(g_targets.copy->GetTargetId(0), 1, 1, 1, 1);
  zokxResolveMsaaPlane(g_targets.copy->GetTargetId(0), 2);
  const uint32_t c = ShowCentre(g_targets.copy->GetTargetId(0));
  EXPECT_NEAR(R(c), 64, 3) << std::hex << c;
}

TEST_P(MsaaGpu, RestoreBringsTheResolvedSceneBack) {
  Fill(g_targets.resolved->GetTargetId(0), 0, 1, 0, 1);
  Fill(g_targets.scene->GetTargetId(0), 1, 0, 0, 1);
  zokxRestoreMsaaScene();
  // Read the scene back through its colour plane's resolve.
  zokxResolveMsaaPlane(g_targets.copy->GetTargetId(0), 0);
  const uint32_t c = ShowCentre(g_targets.copy->GetTargetId(0));
  EXPECT_GT(G(c), 240) << std::hex << c;
  EXPECT_LT(R(c), 16) << std::hex << c;
}

INSTANTIATE_TEST_SUITE_P(Samples, MsaaGpu, ::testing::Values(2u, 4u));

}  // namespace
