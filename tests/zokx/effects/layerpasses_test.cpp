#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "effects/zokxdrawenv.h"
#include "effects/zokxlayerafterimage.h"
#include "effects/zokxlayermotionblur.h"
#include "effects/zokxlayerpassops.h"
#include "effects/zokxlayerstencil.h"
#include "effects/zokxposteffectmanager.h"
#include "effects/zokxrendertexture.h"
#include "effects/zokxview.h"
#include "recordingpassops.h"

namespace {

// Records the pass operations as short texts.
std::vector<std::string> g_log;
float g_scale = 1.0f;
zokxLayerSpriteDesc g_lastSprite;

std::string F(float v) { return std::to_string(static_cast<int>(v)); }

zokxLayerPassOps RecordingOps() {
  zokxLayerPassOps ops{};
  ops.clear = [](uint32_t f) { g_log.push_back("clear " + std::to_string(f)); };
  ops.setClearColor = [](float, float, float, float) { g_log.push_back("clear-colour"); };
  ops.setRenderTarget = [](int32_t id) { g_log.push_back("target " + std::to_string(id)); };
  ops.setDefaultRenderTarget = [] { g_log.push_back("default-target"); };
  ops.setViewport = [](float x, float y, float w, float h, float, float) {
    g_log.push_back("viewport " + F(x) + " " + F(y) + " " + F(w) + " " + F(h));
  };
  ops.beginSequence = [] { g_log.push_back("begin"); };
  ops.nextSequence = [] { g_log.push_back("next"); };
  ops.loadIdentity = [] { g_log.push_back("identity"); };
  ops.pushMatrix = [] {};
  ops.popMatrix = [] {};
  ops.scaleMatrix = [](float, float, float) {};
  ops.drawSprite = [](const zokxLayerSpriteDesc& s) {
    g_lastSprite = s;
    g_log.push_back("sprite");
  };
  ops.setTargetWriteMask = [](int32_t t, int32_t m, uint32_t stage) {
    g_log.push_back("mask " + std::to_string(t) + " " + std::to_string(m) + " @" + std::to_string(stage));
  };
  ops.setTargetBlendEnable = [](int32_t t, int32_t on, uint32_t stage) {
    g_log.push_back("blend " + std::to_string(t) + " " + std::to_string(on) + " @" + std::to_string(stage));
  };
  ops.getProjection = [](float* m) {
    for (int i = 0; i < 16; ++i) m[i] = 0.0f;
  };
  ops.setProjection = [](const float*) { g_log.push_back("projection"); };
  ops.getViewMatrix = [](float* m) {
    for (int i = 0; i < 16; ++i) m[i] = 0.0f;
  };
  ops.setViewMatrix = [](const float*) {};
  ops.setOrthoProjection = [](float, float r, float, float t, float, float) {
    g_log.push_back("ortho " + F(r) + " " + F(t));
  };
  ops.drawScreenCopy = [](float, float, float w, float h, int32_t tex, float, float, float, float) {
    g_log.push_back("copy " + F(w) + " " + F(h) + " from " + std::to_string(tex));
  };
  ops.getScreenScale = [](float* sx, float* sy) { *sx = *sy = g_scale; };
  return ops;
}

struct LogNode : zokxDrawNode {
  void Draw(zokxLayer*) override { g_log.push_back("node"); }
};

class LayerPassTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_log.clear();
    g_scale = 1.0f;
    ops_ = RecordingOps();
    zokxSetLayerPassOps(&ops_);
    env_ = zokxDrawEnv::CreateForThread();
  }
  void TearDown() override {
    zokxSetLayerPassOps(nullptr);
    zokxDrawEnv::SetCurrent(nullptr);
    zokxDestroy(env_);
  }
  zokxLayerPassOps ops_;
  zokxDrawEnv* env_ = nullptr;
};

TEST_F(LayerPassTest, StencilModes) {
  zokxLayerStencil layer("STENCIL", nullptr);
  EXPECT_EQ(layer.celShade, nullptr);  // no cel-shade document: no mask texture
  EXPECT_EQ(layer.maskSprite.flags, 0x1000EE0u);
  EXPECT_EQ(layer.maskSprite.position[2], 300.0f);

  layer.Draw();  // mode 0 without nodes
  EXPECT_TRUE(g_log.empty());

  layer.mode = 1;
  layer.Draw();
  const std::vector<std::string> masked = {"begin",  "mask 0 0 @7", "clear 4",     "identity",
                                           "sprite", "next",        "mask 0 15 @7"};
  EXPECT_EQ(g_log, masked);

  g_log.clear();
  layer.mode = 0;
  LogNode node;
  layer.AddNode(&node);
  layer.Draw();
  const std::vector<std::string> withNodes = {"begin", "mask 0 0 @7", "clear 4",     "identity",
                                              "node",  "next",        "mask 0 15 @7"};
  EXPECT_EQ(g_log, withNodes);

  g_log.clear();
  layer.mode = 2;  // every frame, without the mask
  layer.Clear();
  layer.Draw();
  EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "sprite"), 0);
  EXPECT_EQ(g_log.front(), "begin");

  g_log.clear();
  layer.flags = zokxLayerBase::kSwitchedOff;
  layer.Draw();
  EXPECT_TRUE(g_log.empty());
}

TEST_F(LayerPassTest, AfterImageBorrowsATextureOfTheScaledViewport) {
  zokxView view(1);
  view.SetViewport(0, 0, 640, 360);
  zokxLayerAfterImage layer("AFTERIMAGE", &view);
  LogNode node;
  layer.Draw();  // no nodes: nothing
  EXPECT_TRUE(g_log.empty());
  layer.AddNode(&node);
  g_scale = 1.5f;

  // No free texture large enough: the frame is skipped without a draw.
  zokxSetRenderTargetOps(&testsupport::NoRenderTargetOps());
  zokxRenderTextureManager::Initialize();
  zokxRenderTextureManager* textures = zokxRenderTextureManager::GetInstance();
  constexpr uint32_t kFormat = 0x00020001;
  textures->CreateMultiTexture(2, 0, 800, 450, kFormat, 0, 4);
  zokxRenderTexture* screen = textures->CreateMultiTexture(2, 0, 1920, 1080, kFormat, 0x20, 2, 1);
  textures->SetSceneTarget(screen);
  layer.Draw();
  EXPECT_TRUE(g_log.empty());

  textures->CreateMultiTexture(2, 0, 1920, 1080, kFormat, 0, 4);
  zokxRenderTexture* fits = textures->CreateMultiTexture(2, 0, 1024, 576, kFormat, 0, 4);
  textures->CreateMultiTexture(2, 0, 960, 540, kFormat, 0, 2);
  const std::string target = "target " + std::to_string(fits->GetTargetId(0));
  const std::string copy = "copy 960 540 from " + std::to_string(screen->GetDepthTargetId());
  layer.Draw();
  const std::vector<std::string> expected = {target,
                                             "viewport 0 0 960 540",
                                             "begin",
                                             "clear-colour",
                                             "clear 1",
                                             "next",
                                             "default-target",
                                             target,
                                             "viewport 0 0 960 540",
                                             "begin",
                                             "clear 2",
                                             "mask 0 0 @1",
                                             "mask 1 0 @1",
                                             "ortho 960 540",
                                             copy,
                                             "projection",
                                             "mask 0 15 @1",
                                             "mask 1 15 @7",
                                             "blend 1 0 @1",
                                             "blend 1 1 @2",
                                             "blend 1 0 @4",
                                             "node",
                                             "next",
                                             "default-target",
                                             "begin",
                                             "viewport 0 0 960 540",
                                             "identity",
                                             "sprite",
                                             "next"};
  EXPECT_EQ(g_log, expected);
  EXPECT_EQ(fits->inUse, 0);  // given back after the draw
  // With the environment's initial values the composite is opaque at depth 0.
  EXPECT_EQ(g_lastSprite.colour[3], 1.0f);
  EXPECT_EQ(g_lastSprite.position[2], 0.0f);
  EXPECT_EQ(g_lastSprite.flags, 0x200A1u);
  EXPECT_EQ(g_lastSprite.textureId, static_cast<uint32_t>(fits->GetTargetId(0)));
  env_->afterImageOpacity = 0.25f;
  layer.Draw();
  EXPECT_EQ(g_lastSprite.colour[3], 0.25f);

  zokxRenderTextureManager::Shutdown();
  zokxSetRenderTargetOps(nullptr);
}

TEST_F(LayerPassTest, MotionBlurRestoresTheViewport) {
  zokxPostEffectManager* post = zokxPostEffectManager::GetInstance();
  post->SetCamera(nullptr);
  post->SetMotionBlurCallback([] {});
  zokxView view(1);
  view.SetViewport(100, 50, 640, 360);
  zokxLayerMotionBlur layer("BLUR", &view);
  layer.Draw();
  // The manager got the view and no callback; the layer's rectangle is back.
  EXPECT_EQ(post->GetCamera(), &view);
  EXPECT_EQ(post->GetMotionBlurCallback(), nullptr);
  EXPECT_EQ(view.viewportX, 100.0f);
  EXPECT_EQ(view.viewportWidth, 640.0f);

  // Switched off, or the post-effect switch off: the manager is not asked.
  post->SetCamera(nullptr);
  layer.flags = zokxLayerBase::kSwitchedOff;
  layer.Draw();
  EXPECT_EQ(post->GetCamera(), nullptr);
  EXPECT_EQ(view.viewportHeight, 360.0f);
  layer.flags = 0;
  env_->postEffectSwitch = 0;
  layer.Draw();
  EXPECT_EQ(post->GetCamera(), nullptr);
}

}  // namespace
