// The post-effect pack the build writes, loaded through the render bridge's
// shader manager on the null device, against the passes that draw with it
// (the outline, decal and reduced composite of the layer kinds, the post
// filter stack and its motion blur): every shader they draw with is in the
// pack, and every parameter and texture they set by name is declared by that
// shader (the bridge skips an undeclared name without a word, so a misspelt
// or optimised-away parameter would silently keep its old value).
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "device/rxdevice.h"
#include "effects/zokxdrawenv.h"
#include "effects/zokxlayerkinds.h"
#include "effects/zokxlayermotionblur.h"
#include "effects/zokxmsaaresolve.h"
#include "effects/zokxoutlinefilter.h"
#include "effects/zokxposteffectdecal.h"
#include "effects/zokxposteffectmanager.h"
#include "effects/zokxpostfilter.h"
#include "effects/zokxreducedcomposite.h"
#include "effects/zokxrendertexture.h"
#include "effects/zokxview.h"
#include "recordingpassops.h"
#include "renderbridge/zorx.h"
#include "renderbridge/zorxshader.h"
#include "renderbridge/zorxtexturemanager.h"

namespace {

zokxSceneTargets g_targets;

class ScreenEffectPackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FILE* f = std::fopen(QEL_BUILD_ROOT "/data/system/zokxPostEffect_dx11.nsh", "rb");
    ASSERT_NE(f, nullptr);
    pack_.resize(4 << 20);
    pack_.resize(std::fread(pack_.data(), 1, pack_.size(), f));
    std::fclose(f);
    rxSetDeviceBackend(gpu::Backend::Null);
    rxWindowParams p;
    p.width = p.height = 16;
    ASSERT_EQ(device_.Create(nullptr, p), kRxOk);
    ASSERT_EQ(rxStartDeviceServices(&device_), kRxOk);
    zorxCreateTextureManager();
    zorxCreateShaderManager();

    zokxSetRenderTargetOps(&testsupport::NoRenderTargetOps());
    zokxRenderTextureManager::Initialize();
    textures_ = zokxRenderTextureManager::GetInstance();
    scene_ = textures_->CreateMultiTexture(2, 0, 1280, 720, 0x20001, 0, 2, 1);
    g_targets = zokxSceneTargets{};
    g_targets.scene = scene_;
    g_targets.velocity = textures_->CreateMultiTexture(1, 0, 1280, 720, 0x20001, 0, 2, 1);
    g_targets.renderWidth = g_targets.screenWidth = 1280;
    g_targets.renderHeight = g_targets.screenHeight = 720;
    zokxSetSceneTargetSource([] { return g_targets; });
    // The work textures of the layer kinds and the filter stack.
    for (int i = 0; i < 4; ++i) textures_->CreateTexture(1280, 720, 1, 0, 1, 0);
    for (int i = 0; i < 2; ++i) textures_->CreateTexture(1280, 720, 3, 0, 1, 0);
    textures_->CreateTexture(4, 4, 1, 0, 2, 0);  // the palette
    // The manager without its pack file: the filter stack alone. The pack
    // goes to the bridge afterwards.
    post_ = zokxPostEffectManager::GetInstance();
    zokxPostEffectManager::Shutdown();
    *post_ = zokxPostEffectManager{};
    EXPECT_FALSE(zokxPostEffectManager::Initialize());
    zokxPostFilterStack::SetGlareAreas(1280, 720);
    ASSERT_GT(zorxLoadShaders(pack_.data(), pack_.size(), 0, 0, zokxPostEffectManager::kShaderSlot), 0);
    env_ = zokxDrawEnv::CreateForThread();
    view_.SetViewport(0, 0, 1280, 720);
  }
  void TearDown() override {
    zokxPostEffectManager::Shutdown();
    *post_ = zokxPostEffectManager{};
    zokxPostEffectDecal::Get()->view = nullptr;
    zokxPostEffectDecal::Get()->SetTargets(0, 0, 0);
    zokxDrawEnv::SetCurrent(nullptr);
    zokxDestroy(env_);
    zokxSetSceneTargetSource(nullptr);
    zokxRenderTextureManager::Shutdown();
    zokxSetRenderTargetOps(nullptr);
    zorxUnloadShaders(zokxPostEffectManager::kShaderSlot);
    zorxDestroyShaderManager();
    zorxDestroyTextureManager();
    rxStopDeviceServices(&device_);
    rxSetDeviceBackend(gpu::Backend::GL);
  }

  // Every shader drawn and every (shader, name) set in the recording.
  static std::set<int32_t> Shaders(const testsupport::RecordingPassOps& ops) {
    std::set<int32_t> out;
    for (const zokxLayerSpriteDesc& s : ops.sprites)
      if (s.shader >= 0) out.insert(s.shader);
    return out;
  }
  static std::set<std::pair<int32_t, std::string>> Names(const testsupport::RecordingPassOps& ops) {
    std::set<std::pair<int32_t, std::string>> out;
    for (const auto& p : ops.paramLog) out.insert({p.shader, p.name});
    for (const auto& t : ops.textures) out.insert(t.first);
    return out;
  }

  // Every (shader, name) the recording holds is declared by the loaded
  // shader of that id.
  static void ExpectDeclared(const std::set<std::pair<int32_t, std::string>>& names) {
    for (const auto& [shader, name] : names)
      EXPECT_GE(zorxGetShaderParam(shader, name.c_str()), 0) << std::hex << shader << " " << name;
  }

  std::vector<uint8_t> pack_;
  rxDeviceD3D11 device_;
  zokxPostEffectManager* post_ = nullptr;
  zokxRenderTextureManager* textures_ = nullptr;
  zokxRenderTexture* scene_ = nullptr;
  zokxDrawEnv* env_ = nullptr;
  zokxView view_{1};
};

TEST_F(ScreenEffectPackTest, EveryNameThePassesSetIsDeclaredByItsShader) {
  testsupport::RecordingPassOps ops;
  std::set<int32_t> shaders;
  std::set<std::pair<int32_t, std::string>> names;
  const auto collect = [&] {
    for (int32_t s : Shaders(ops)) shaders.insert(s);
    for (const auto& n : Names(ops)) names.insert(n);
    ops.Clear();
  };

  // The outline filter in both modes.
  zokxLayerPostOutline outline("PE_OUTLINE", &view_);
  outline.Draw();
  collect();
  int32_t mode = 1;
  env_->PushScope();
  env_->PushParam(3, &mode);
  outline.Draw();
  env_->PopScope();
  collect();

  // The decal pass with one decal of each mode.
  zokxPostEffectDecal* decal = zokxPostEffectDecal::Get();
  const zokxDecalSlot saved = decal->slots[0];
  for (int i : {0, 1}) {
    zokxDecalSlot& s = decal->slots[i];
    s = saved;
    s.active = 1;
    s.width = s.height = 100;
    s.direction = zokxVector3(0, 0, -1);
    s.up = zokxVector3(0, 1, 0);
    s.position = zokxVector3(0, 0, -10);
    s.mode = i;
  }
  zokxLayerPostDecal decals("PE_DECAL", &view_);
  decals.Draw();
  decal->slots[0] = decal->slots[1] = saved;
  collect();

  // The reduced composite in every mode and the variant.
  for (int32_t variant : {0, 1})
    for (int32_t m : {0, 1, 2, 3}) {
      zokxReducedComposite composite;
      composite.variant = variant;
      composite.mode = m;
      composite.Draw();
    }
  collect();

  const std::set<int32_t> expected = {kZokxShaderOutline,
                                      kZokxShaderOutlineDepthCopy,
                                      kZokxShaderOutlineMode,
                                      kZokxShaderDecalRect,
                                      kZokxShaderDecalComposite,
                                      kZokxShaderReducedComposite,
                                      kZokxShaderReducedCompositeBlend,
                                      kZokxShaderReducedCompositeVariant};
  for (int32_t s : expected) EXPECT_EQ(shaders.count(s), 1u) << std::hex << s << " was not drawn";
  // The volume is drawn as a polygon, not a sprite: it has to be in the pack
  // all the same.
  shaders.insert(kZokxShaderDecalVolume);
  for (int32_t s : shaders) EXPECT_NE(zorxFindShader(s), nullptr) << std::hex << s;
  EXPECT_GT(names.size(), 30u);
  ExpectDeclared(names);
}

TEST_F(ScreenEffectPackTest, EveryNameTheFilterStackSetsIsDeclaredByItsShader) {
  testsupport::RecordingPassOps ops;
  std::set<int32_t> shaders;
  std::set<std::pair<int32_t, std::string>> names;
  const auto collect = [&] {
    for (int32_t s : Shaders(ops)) shaders.insert(s);
    for (const auto& n : Names(ops)) names.insert(n);
    ops.Clear();
  };
  view_.projection = zokxMatrix44();
  view_.view = zokxMatrix44();
  view_.nearZ = 1.0f;
  post_->SetCamera(&view_);
  post_->glareOn = post_->dofOn = post_->blurOn = post_->colorConvertOn = post_->sunShaftsOn = 1;
  post_->brightnessContrastOn = post_->colorMaskOn = post_->stepConvertOn = 1;
  for (const auto& [channel, value] : std::vector<std::pair<int, float>>{{2, 1.0f},
                                                                         {8, 0.5f},
                                                                         {15, 1.0f},
                                                                         {16, 2.0f},
                                                                         {17, 0.04f},
                                                                         {19, 1.0f},
                                                                         {31, 0.5f},
                                                                         {32, 0.25f},
                                                                         {33, 5.0f},
                                                                         {63, 1.0f}})
    post_->SetParam(channel, value);
  // Every shader choice: depth of field with and without its coefficient
  // pass and with soft focus, the five colour conversions, the blur kinds and
  // both anti-aliasing passes.
  struct Config {
    int32_t softFocus;
    float dofChannel, convertMode, blurKind;
    int32_t antiAlias;
  };
  for (const Config& c : {Config{0, 0.25f, 0, -0.5f, 1}, Config{0, 0, 1, 1, 2}, Config{1, 0.25f, 2, 2.49f, 1},
                          Config{1, 0, 3, -0.5f, 2}, Config{1, 0.25f, 4, -0.5f, 1}}) {
    post_->softFocusOn = c.softFocus;
    post_->SetParam(7, c.dofChannel);
    post_->SetParam(18, c.convertMode);
    post_->SetParam(12, c.blurKind);
    post_->antiAliasSelector = c.antiAlias;
    post_->Draw();
    collect();
  }
  post_->dofOn = 0;
  post_->Draw();  // soft focus alone
  collect();
  // The motion blur: velocity passes and the composite.
  post_->motionBlurOn = 1;
  zokxLayerMotionBlur blur("BLUR", &view_);
  blur.Draw();
  post_->Draw();
  collect();

  EXPECT_GT(shaders.size(), 25u);
  for (int32_t s : shaders) EXPECT_NE(zorxFindShader(s), nullptr) << std::hex << s;
  ExpectDeclared(names);
}

}  // namespace
