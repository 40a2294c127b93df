// The outline, decal and reduced-composite shaders in the post-effect pack
// the build writes, loaded through the render bridge's shader manager on the
// null device: every shader the passes draw with is in the pack, and every
// parameter and texture they set by name is declared by that shader (the
// bridge skips an undeclared name without a word, so a misspelt or
// optimised-away parameter would silently keep its old value).
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "device/rxdevice.h"
#include "effects/zokxdrawenv.h"
#include "effects/zokxlayerkinds.h"
#include "effects/zokxmsaaresolve.h"
#include "effects/zokxoutlinefilter.h"
#include "effects/zokxposteffectdecal.h"
#include "effects/zokxposteffectmanager.h"
#include "effects/zokxreducedcomposite.h"
#include "effects/zokxrendertexture.h"
#include "effects/zokxview.h"
#include "recordingpassops.h"
#include "renderbridge/zorx.h"
#include "renderbridge/zorxshader.h"
#include "renderbridge/zorxtexturemanager.h"

namespace {

const zokxRenderTargetOps kNoTargets = {
    [](int32_t, uint32_t, uint32_t, uint32_t, uint32_t) {},
    [](int32_t, uint32_t, uint32_t, uint32_t, uint32_t, int32_t) {},
    [](uint32_t, const int32_t*, int32_t, uint32_t, uint32_t, uint32_t, uint32_t) {},
    [](int32_t) {},
    [](int32_t, uint32_t) {},
    [] { return uint64_t{0}; }};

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
    ASSERT_GT(zorxLoadShaders(pack_.data(), pack_.size(), 0, 0, zokxPostEffectManager::kShaderSlot), 0);

    zokxSetRenderTargetOps(&kNoTargets);
    zokxRenderTextureManager::Initialize();
    textures_ = zokxRenderTextureManager::GetInstance();
    scene_ = textures_->CreateMultiTexture(2, 0, 1280, 720, 0x20001, 0, 2, 1);
    g_targets = zokxSceneTargets{};
    g_targets.scene = scene_;
    g_targets.renderWidth = 1280;
    g_targets.renderHeight = 720;
    zokxSetSceneTargetSource([] { return g_targets; });
    for (int i = 0; i < 3; ++i) textures_->CreateTexture(1280, 720, 1, 0, 1, 0);
    textures_->CreateTexture(4, 4, 1, 0, 2, 0);  // the palette
    env_ = zokxDrawEnv::CreateForThread();
    view_.SetViewport(0, 0, 1280, 720);
  }
  void TearDown() override {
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

  std::vector<uint8_t> pack_;
  rxDeviceD3D11 device_;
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
  for (const auto& [shader, name] : names)
    EXPECT_GE(zorxGetShaderParam(shader, name.c_str()), 0) << std::hex << shader << " " << name;
}

}  // namespace
