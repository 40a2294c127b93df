#pragma once
// Fighters drawn on the OpenGL device (llvmpipe) the way the battle draws
// them: a duel harness's fighters drawn by their own draw steps into the
// "OPAQUE" layer of the 64 x 64 back buffer, under a camera laid out on
// the logical 1280 x 720 screen. Cases count the texels of a colour where
// a fighter's body part, Stand, companion or effect should show.
// Header-only, like the clump fixture it builds on.

#include <array>
#include <cstdint>
#include <functional>

#include "battle/player/damageparam/kxdamageparam.h"
#include "clumpdrawgpufixture.h"
#include "cmn/kxgame.h"
#include "duelharness.h"
#include "effects/zokxmsaaresolve.h"
#include "effects/zokxrendertexture.h"
#include "fightertablebuilder.h"
#include "kxcmncameraoperator.h"

namespace testsupport {

// The generated fighters' damage table installed as the game's for the
// object's lifetime (the roster fighters' blows name its rows by index).
class RosterDamageTable {
 public:
  RosterDamageTable() : previous_(kxGame::Get().owned.damageParam) {
    const Bytes payload = SyntheticDamageParamPayload();
    table_.BuildFromPayload(payload.data(), payload.size());
    kxGame::Get().owned.damageParam = &table_;
  }
  ~RosterDamageTable() { kxGame::Get().owned.damageParam = previous_; }
  RosterDamageTable(const RosterDamageTable&) = delete;
  RosterDamageTable& operator=(const RosterDamageTable&) = delete;

 private:
  kxDamageParam table_;
  kxDamageParam* previous_;
};

class FighterDrawGpuFixture : public ClumpDrawGpuFixture {
 protected:
  // The camera at `eye` looking at `at`, z up.
  void Look(const zokxVector3& eye, const zokxVector3& at) {
    kxCmnCamera camera;
    camera.fieldOfView = 45.0f;
    camera.SetLookAt(eye, at, zokxVector3(0, 0, 1));
    camera.UpdateMatrix();
    view_->SetViewport(0, 0, 1280, 720);
    view_->SetCamera(camera);
    view_->SetViewport(0, 0, 64, 64);
  }
  // The post-effect shaders loaded and the battle screen's 64 x 64 scene
  // and velocity targets made into `targets`, the scene target switched on
  // and handed out through `source`, with the work textures the texture
  // manager's start-up makes.
  void MakeSceneTargets(zokxSceneTargets& targets, zokxSceneTargetSource source) {
    ASSERT_NO_FATAL_FAILURE(gl_.LoadPostEffectShaders());
    zokxRenderTextureManager::Initialize();
    zokxRenderTextureManager* textures = zokxRenderTextureManager::GetInstance();
    targets = zokxSceneTargets{};
    targets.scene = textures->CreateMultiTexture(2, 0, 64, 64, 0x20001, 0x20, 2, 1);
    targets.velocity = textures->CreateMultiTexture(1, 0, 64, 64, 0x20001, 0x20, 2, 1);
    ASSERT_TRUE(targets.scene && targets.velocity);
    targets.sceneTargetSwitch = 1;
    targets.renderWidth = targets.renderHeight = 64;
    targets.screenWidth = targets.screenHeight = 64;
    zokxSetSceneTargetSource(source);
    for (uint32_t format : {1u, 1u, 1u, 3u, 1u, 3u}) ASSERT_NE(textures->CreateTexture(64, 64, format, 0, 1), nullptr);
  }
  // The scene target cleared to black, as the system's frame start clears
  // it, and the back buffer the render target again.
  static void ClearSceneTarget(int32_t scene) {
    zorxNextSequence();
    zorxSetRenderTarget(scene);
    zorxSetViewport(0, 0, 64, 64, 0, 1);
    zorxSetClearColor(0, 0, 0, 1);
    zorxClear(7);
    zorxNextSequence();
    zorxSetDefaultRenderTarget();
  }
  // One fighter drawn by its draw step.
  GpuImage DrawFighter(DuelHarness& h, int32_t side) {
    return DrawOpaque([&] { h.Fighter(side).Draw(); }, -1);
  }
  // Both fighters drawn by their draw steps.
  GpuImage DrawFighters(DuelHarness& h) {
    return DrawOpaque(
        [&] {
          for (int32_t side = 0; side < 2; ++side) h.Fighter(side).Draw();
        },
        -1);
  }
  // Texels brighter than the cleared background in columns [fromX, toX).
  static int CountDrawn(const GpuImage& image, uint32_t fromX, uint32_t toX) {
    int n = 0;
    for (uint32_t y = 0; y < image.height; ++y)
      for (uint32_t x = fromX; x < toX; ++x) {
        const std::array<uint8_t, 4> p = image.At(x, y);
        if (p[0] + p[1] + p[2] > 60) ++n;
      }
    return n;
  }
  // Texels the test picks (red, green, blue, alpha), over the whole image.
  static int CountWhere(const GpuImage& image, const std::function<bool(const std::array<uint8_t, 4>&)>& pick) {
    int n = 0;
    for (uint32_t y = 0; y < image.height; ++y)
      for (uint32_t x = 0; x < image.width; ++x)
        if (pick(image.At(x, y))) ++n;
    return n;
  }
  // Texels where one channel stands at least `margin` over both others
  // (0 red, 1 green, 2 blue): a body part of that hue.
  static int CountHue(const GpuImage& image, int channel, int margin) {
    return CountWhere(image, [channel, margin](const std::array<uint8_t, 4>& p) {
      const int c = p[channel], a = p[(channel + 1) % 3], b = p[(channel + 2) % 3];
      return c > a + margin && c > b + margin;
    });
  }
};

}  // namespace testsupport
