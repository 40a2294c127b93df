// Layer kinds that hand the frame to screen effects, on the GL device
// (llvmpipe) with the post-effect shader pack the build writes: the shadow
// layer draws a caster into the depth atlas, the reduction layer lays its
// reduced image over the scene, the outline layer draws lines where the
// scene's depth jumps. Results are shown on the back buffer and read back
// from it.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "effects/zokxdrawenv.h"
#include "effects/zokxlayerkinds.h"
#include "effects/zokxlayerpassops.h"
#include "effects/zokxmsaaresolve.h"
#include "effects/zokxoutlinefilter.h"
#include "effects/zokxposteffectmanager.h"
#include "effects/zokxreductionbuffer.h"
#include "effects/zokxrendertexture.h"
#include "effects/zokxscreenpass.h"
#include "effects/zokxshadowprojection.h"
#include "effects/zokxview.h"
#include "glbridge.h"
#include "renderbridge/zorx.h"
#include "renderbridge/zorxbridgeflags.h"
#include "renderbridge/zorxmatrixstack.h"
#include "renderbridge/zorxsprite.h"
#include "renderbridge/zorxtexturemanager.h"

namespace {

int R(uint32_t c) { return int(c & 0xFF); }
int G(uint32_t c) { return int((c >> 8) & 0xFF); }
int B(uint32_t c) { return int((c >> 16) & 0xFF); }

constexpr int32_t kFillShader = 0x11000007;

zokxSceneTargets g_targets;
zokxSceneTargets Targets() { return g_targets; }

// A flat quad in the world, drawn through the bridge's current view and
// projection with the pack's fill shader: width along x, height along y, in
// the plane z = height z, centred on (x, y).
void DrawWorldQuad(float x, float y, float z, float width, float height, const float colour[4], uint32_t flags) {
  zokxGetLayerPassOps().setShaderParam(kFillShader, "clear_color", colour);
  zorxSpriteDesc d;
  d.x = x;
  d.y = -y;  // sprite rows grow downward
  d.z = -z;
  d.width = width;
  d.height = height;
  d.anchor = 4;  // centred
  d.flags = kZorxSpriteCustomShader | kZorxSpritePlaceInView | flags;
  d.shader = kFillShader;
  zorxPushMatrix();
  zorxLoadIdentity();
  zorxDrawSprite(&d);
  zorxPopMatrix();
}

class ScreenEffectGpuBase : public ::testing::Test {
 protected:
  void Start(uint32_t width, uint32_t height) {
    width_ = width;
    height_ = height;
    ASSERT_NO_FATAL_FAILURE(gl.Start(width, height));
    zorxBridgeFlags = kZorxNativeByteOrder;
    zorxSetTextureIdBase(0);
    ASSERT_NO_FATAL_FAILURE(gl.LoadPostEffectShaders());
    zokxRenderTextureManager::Initialize();
    env_ = zokxDrawEnv::CreateForThread();
    zorxLoadIdentity();
    zorxSetOrthoProjection(-1, 1, -1, 1, 1, 524288);
    zorxSetDefaultRenderTarget();
    zorxBeginSequence();
    zorxSetViewport(0, 0, width, height, 0, 1);
    zorxSetClearColor(0, 0, 0, 1);
    zorxClear(7);
  }
  void TearDown() override {
    zokxDrawEnv::SetCurrent(nullptr);
    zokxDestroy(env_);
    zokxSetSceneTargetSource(nullptr);
    zokxRenderTextureManager::Shutdown();
    gl.Stop();
  }
  // A texture stretched over the whole back buffer (point sampled), read
  // back.
  std::vector<uint32_t> Show(int32_t texture, float textureWidth, float textureHeight) {
    zorxNextSequence();
    zorxSetDefaultRenderTarget();
    zorxSetViewport(0, 0, width_, height_, 0, 1);
    zorxBeginSequence();
    zorxSetOrthoProjection(-1, 1, -1, 1, 1, 524288);
    zokxFilterBlit(texture, 0, 0, textureWidth, textureHeight, width_ / textureWidth, height_ / textureHeight, 0, 0, 0);
    return gl.Finish();
  }
  uint32_t At(const std::vector<uint32_t>& px, uint32_t x, uint32_t y) const {
    const size_t i = size_t(y) * width_ + x;
    return i < px.size() ? px[i] : 0xDEADBEEF;
  }

  testsupport::GlBridge gl;
  zokxDrawEnv* env_ = nullptr;
  uint32_t width_ = 0, height_ = 0;
};

// ---- the shadow layer ----------------------------------------------------------------

// The caster as model drawing treats one: skipped in a cascade whose bounds
// its sphere does not meet.
struct CasterNode : zokxDrawNode {
  void Draw(zokxLayer*) override {
    const zokxShadowProjection* s = zokxShadowProjection::GetInstance();
    const float centre[3] = {0, -50, -10};
    if (!s->IsSphereInCurrentCascade(centre, 45)) return;
    ++cascadesDrawn;
    const float black[4] = {0, 0, 0, 1};
    DrawWorldQuad(0, -50, -10, 80, 40, black, 0);
  }
  int cascadesDrawn = 0;
};

class ShadowAtlasGpu : public ScreenEffectGpuBase {
 protected:
  void SetUp() override {
    // The 2048 x 5120 atlas shown at one pixel per 32 x 32 texels.
    ASSERT_NO_FATAL_FAILURE(Start(64, 160));
    zokxShadowProjection::Create();
    zokxShadowProjection::GetInstance()->CreateAtlas();
    ASSERT_NE(zokxShadowProjection::GetInstance()->GetAtlas(), nullptr);
  }
  void TearDown() override {
    zokxShadowProjection::Destroy();
    ScreenEffectGpuBase::TearDown();
  }
};

TEST_F(ShadowAtlasGpu, ACasterNearTheCameraWritesDepthInsideCascadeZerosRectangleOnly) {
  zokxShadowProjection* shadows = zokxShadowProjection::GetInstance();
  // The camera at the origin looking along -y with z up, planes 1 .. 5000;
  // the light straight down (its default). A horizontal caster 50 ahead of
  // the camera lies in the first cascade (up to 300) and short of the
  // second (from 100).
  zokxMatrix44 lookAlongMinusY;
  lookAlongMinusY.m[0][0] = -1;
  lookAlongMinusY.m[1][1] = 0;
  lookAlongMinusY.m[1][2] = 1;
  lookAlongMinusY.m[2][2] = 0;
  lookAlongMinusY.m[2][1] = 1;
  zokxView view(1);
  view.SetDepthPlanes(1.0f, 5000.0f);
  view.SetFov(lookAlongMinusY, 60.0f);
  view.SetViewport(0, 0, 1280, 720);
  zokxLayerShadow layer("SHADOW", &view);
  CasterNode caster;
  layer.AddNode(&caster);
  layer.Draw();
  EXPECT_EQ(caster.cascadesDrawn, 1);

  const zokxShadowProjection::Rect r0 = shadows->GetRect(0);
  ASSERT_EQ(r0.width, 2048.0f);
  const zokxRenderTexture* atlas = shadows->GetAtlas();
  const std::vector<uint32_t> px = Show(atlas->GetDepthTargetId(), 2048, 5120);
  ASSERT_EQ(px.size(), size_t(64) * 160);
  const uint32_t rectRows = static_cast<uint32_t>(r0.height / 32);
  int written = 0, outside = 0;
  for (uint32_t y = 0; y < 160; ++y)
    for (uint32_t x = 0; x < 64; ++x) {
      const bool cleared = R(At(px, x, y)) == 255;
      if (y < rectRows)
        written += cleared ? 0 : 1;
      else
        outside += cleared ? 0 : 1;
    }
  EXPECT_GT(written, 4);
  EXPECT_EQ(outside, 0);
}

// ---- the reduction layer -------------------------------------------------------------

constexpr uint32_t kSize = 64;

// A red quad 100 in front of the camera, covering the middle of the view.
struct RedQuadNode : zokxDrawNode {
  void Draw(zokxLayer*) override {
    const float red[4] = {1, 0, 0, 1};
    DrawWorldQuad(0, 0, -100, 50, 50, red, kZorxSpriteNoDepthWrite | kZorxSpriteDepthAlways);
  }
};

class ReductionLayerGpu : public ScreenEffectGpuBase {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(Start(kSize, kSize));
    zokxRenderTextureManager* m = zokxRenderTextureManager::GetInstance();
    g_targets = zokxSceneTargets{};
    g_targets.scene = m->CreateMultiTexture(2, 0, kSize, kSize, 0x20001, 0x20, 2, 1);
    ASSERT_NE(g_targets.scene, nullptr);
    g_targets.sceneTargetSwitch = 1;
    g_targets.renderWidth = g_targets.renderHeight = g_targets.screenWidth = g_targets.screenHeight = kSize;
    zokxSetSceneTargetSource(&Targets);
    // The reduction buffer at the screen size: the reduced texture the layer
    // borrows.
    zokxReductionBuffer::Create();
    ASSERT_NE(zokxReductionBuffer::GetInstance(), nullptr);
    ASSERT_NE(zokxReductionBuffer::GetInstance()->texture, nullptr);
    // A blue scene at the far plane.
    zorxNextSequence();
    zorxSetRenderTarget(g_targets.scene->GetTargetId(0));
    zorxSetViewport(0, 0, kSize, kSize, 0, 1);
    zorxSetClearColor(0, 0, 1, 1);
    zorxSetClearDepth(1.0f);
    zorxClear(7);
    zorxNextSequence();
    zorxSetDefaultRenderTarget();
  }
  void TearDown() override {
    zokxReductionBuffer::Destroy();
    ScreenEffectGpuBase::TearDown();
  }
};

TEST_F(ReductionLayerGpu, ARedQuadAppearsInTheSceneAtTheReductionOpacity) {
  // A perspective camera at the origin looking down -z.
  zokxView view(1);
  view.SetDepthPlanes(1.0f, 5000.0f);
  view.SetFov(zokxMatrix44(), 60.0f);
  view.SetViewport(0, 0, kSize, kSize);
  zokxLayerReduction2 layer("REDUCTION2", &view);
  RedQuadNode quad;
  layer.AddNode(&quad);
  env_->reductionBlend = 0.6f;
  layer.Draw();

  const std::vector<uint32_t> px = Show(g_targets.scene->GetTargetId(0), kSize, kSize);
  ASSERT_EQ(px.size(), size_t(kSize) * kSize);
  // 0.6 of red over 0.4 of blue inside the quad, the blue scene around it.
  const uint32_t centre = At(px, kSize / 2, kSize / 2);
  EXPECT_NEAR(R(centre), 153, 3) << std::hex << centre;
  EXPECT_LT(G(centre), 3) << std::hex << centre;
  EXPECT_NEAR(B(centre), 102, 3) << std::hex << centre;
  for (uint32_t corner : {At(px, 2, 2), At(px, kSize - 3, 2), At(px, 2, kSize - 3), At(px, kSize - 3, kSize - 3)})
    EXPECT_EQ(corner & 0xFFFFFFu, 0xFF0000u) << std::hex << corner;
}

// ---- the outline layer ---------------------------------------------------------------

// The scratch textures of the outline filter are screen-size (the logical
// screen without a system object).
constexpr uint32_t kScreenW = 1280, kScreenH = 720;

class OutlineLayerGpu : public ScreenEffectGpuBase {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(Start(kScreenW, kScreenH));
    zokxRenderTextureManager* m = zokxRenderTextureManager::GetInstance();
    g_targets = zokxSceneTargets{};
    g_targets.scene = m->CreateMultiTexture(2, 0, kScreenW, kScreenH, 0x20001, 0x20, 2, 1);
    ASSERT_NE(g_targets.scene, nullptr);
    g_targets.sceneTargetSwitch = 1;
    g_targets.renderWidth = g_targets.screenWidth = kScreenW;
    g_targets.renderHeight = g_targets.screenHeight = kScreenH;
    zokxSetSceneTargetSource(&Targets);
    for (int i = 0; i < 3; ++i) ASSERT_NE(m->CreateTexture(kScreenW, kScreenH, 1, 0, 1), nullptr);
    // The palette, empty.
    zokxRenderTexture* palette = m->CreateTexture(4, 4, 1, 0, 2);
    ASSERT_NE(palette, nullptr);
    ClearTarget(palette->GetTargetId(0), 0, 0, 4, 4, 7, 0, 1.0f);
    saved_ = *zokxOutlineFilter::GetInstance();
    zokxOutlineFilter::GetInstance()->enabled = 1;
  }
  void TearDown() override {
    *zokxOutlineFilter::GetInstance() = saved_;
    ScreenEffectGpuBase::TearDown();
  }
  // Clears a rectangle of a target: colour (to red with the alpha given,
  // both planes of a scene target), depth or both by the flags.
  static void ClearTarget(int32_t target, float x, float y, float w, float h, uint32_t flags, float alpha,
                          float depth) {
    zorxNextSequence();
    zorxSetRenderTarget(target);
    zorxSetViewport(x, y, w, h, 0, 1);
    zorxBeginSequence();
    zorxSetClearColor(alpha, 0, 0, alpha);
    zorxSetClearDepth(depth);
    zorxClear(flags);
    zorxNextSequence();
    zorxSetDefaultRenderTarget();
    zorxSetClearDepth(1.0f);
  }

  zokxOutlineFilter saved_;
};

TEST_F(OutlineLayerGpu, ALineInTheOutlineColourOnTheNearerSideOfADepthStep) {
  // A red scene whose mask plane asks for lines everywhere (red 1): depth
  // 0.5 on the left half, 0.9 on the right.
  const int32_t scene = g_targets.scene->GetTargetId(0);
  ClearTarget(scene, 0, 0, kScreenW, kScreenH, 7, 1, 0.5f);
  ClearTarget(scene, kScreenW / 2, 0, kScreenW / 2, kScreenH, 2, 1, 0.9f);
  zokxView view(1);
  view.SetDepthPlanes(1.0f, 5000.0f);
  view.SetViewport(0, 0, kScreenW, kScreenH);
  zokxLayerPostOutline layer("PE_OUTLINE", &view);
  float blue[4] = {0, 0, 1, 1};
  env_->PushScope();
  env_->PushParam(2, blue);
  layer.Draw();
  env_->PopScope();

  const std::vector<uint32_t> px = Show(scene, kScreenW, kScreenH);
  ASSERT_EQ(px.size(), size_t(kScreenW) * kScreenH);
  const uint32_t row = kScreenH / 2;
  struct Probe {
    const char* name;
    uint32_t x;
    uint32_t rgb;
  } probes[] = {
      {"left of the step", kScreenW / 2 - 1, 0xFF0000u},
      {"right of the step", kScreenW / 2, 0x0000FFu},
      {"flat near part", 100, 0x0000FFu},
      {"flat far part", kScreenW - 100, 0x0000FFu},
  };
  for (const Probe& p : probes) EXPECT_EQ(At(px, p.x, row) & 0xFFFFFFu, p.rgb) << p.name;
}

}  // namespace
