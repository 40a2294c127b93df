// The game draw environment: its two screens and layer tables, viewports
// and resize, the screen begin and end on the engine draw environment, the
// parameter groups with their snapshots and defaults, and the pad vibration
// functions.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "cmn/kxgame.h"
#include "cmn/kxgamedrawenv.h"
#include "cmn/kxgameutil.h"
#include "effects/zokxcolorfilter.h"
#include "effects/zokxcolorfiltermanager.h"
#include "effects/zokxdrawenv.h"
#include "effects/zokxlayer.h"
#include "effects/zokxlayerselector.h"
#include "effects/zokxlayerset.h"
#include "effects/zokxposteffectmanager.h"
#include "effects/zokxrenderlayertable.h"
#include "effects/zokxshadowprojection.h"
#include "effects/zokxview.h"
#include "fw/zokxvibration.h"
#include "render/kxcmncameratable.h"
#include "render/kxcmnscreen.h"
#include "render/kxcmnscreenmanager.h"
#include "sys/kxcameraoperatordisp.h"
#include "zokxsystem.h"

namespace {

zokxLayer* LayerOf(const kxGameDrawEnv& env, int32_t screen, uint32_t id) {
  kxCmnScreen* s = env.GetScreenManager()->GetScreen(static_cast<uint32_t>(screen));
  zokxLayerSelector* selector = s->GetLayerSetRef()->GetSelector(id);
  return selector != nullptr ? selector->Select(1.0f) : nullptr;
}

// The engine as the running game has it: the system object at 1280 x 720,
// the layer kinds, the shadow projection and the main thread's draw
// environment; the game's draw environment built over it.
class GameDrawEnvTest : public ::testing::Test {
 protected:
  void SetUp() override {
    system_ = zokxSystem::Create();
    system_->SetScreenSize(1280, 720);
    system_->ApplyScreenSize();
    zokxLayerManager::Create();
    zokxRegisterRenderLayers();
    zokxShadowProjection::Create();
    previous_ = zokxDrawEnv::GetCurrent();
    zokxDrawEnv::SetCurrent(&drawEnv_);
    env().Build();
  }
  void TearDown() override {
    env().Destroy();
    drawEnv_.GetColorFilterManager()->Clear();
    zokxDrawEnv::SetCurrent(previous_);
    zokxShadowProjection::Destroy();
    zokxReleaseRenderLayers();
    zokxLayerManager::Destroy();
    zokxSystem::Destroy();
  }
  static kxGameDrawEnv& env() { return kxGame::GetDrawEnv(); }

  zokxSystem* system_ = nullptr;
  zokxDrawEnv drawEnv_;
  zokxDrawEnv* previous_ = nullptr;
};

TEST_F(GameDrawEnvTest, EachScreenHoldsItsOwnLayerTable) {
  for (int32_t screen : {0, 1}) {
    uint32_t count = 0;
    const kxGameDrawEnv::LayerRow* rows = kxGameDrawEnv::GetLayerTable(screen, &count);
    kxCmnScreen* s = env().GetScreenManager()->GetScreen(static_cast<uint32_t>(screen));
    zokxLayerSet* set = s->GetLayerSetRef()->GetLayerSet();
    ASSERT_EQ(set->GetLayerCount(), count) << "screen " << screen << " holds its table and nothing else";
    for (uint32_t i = 0; i < count; ++i) {
      const zokxLayerBase* layer = set->GetOwnedLayer(i);
      EXPECT_STREQ(layer->GetName(), rows[i].name);
      EXPECT_EQ(layer->id, rows[i].id);
      EXPECT_EQ(layer->sortKey, rows[i].sortKey);
    }
    // Drawn in ascending sort key.
    zokxLayerList& list = set->GetList();
    for (uint32_t i = 1; i < list.GetCount(); ++i)
      EXPECT_LE(list.GetChild(i - 1)->sortKey, list.GetChild(i)->sortKey) << "screen " << screen << " row " << i;
  }
  // The shared ids name different layers on each screen.
  const struct {
    uint32_t id;
    const char* game;
    const char* ui;
  } shared[] = {{1, "REDUCTION", "UI_SPRITE_BG"},        {2, "OPAQUE", "UI_MODEL_OPAQUE"},
                {3, "TRANSPARENT", "UI_MODEL"},          {12, "TRANS_EFF", "UI_TRANS_EFF"},
                {13, "TRANS_EFF_NEAR", "UI_OVER_TRANS"}, {15, "SPRITE", "UI_SPRITE"}};
  for (const auto& row : shared) {
    EXPECT_STREQ(LayerOf(env(), 0, row.id)->GetName(), row.game);
    EXPECT_STREQ(LayerOf(env(), 1, row.id)->GetName(), row.ui);
  }
  // The opacity selection of the game screen and the layer flags.
  kxCmnScreen* game = env().GetScreenManager()->GetScreen(0);
  const zokxLayerSelector* selection = game->GetLayerSetRef()->GetSelector(0);
  ASSERT_NE(selection, nullptr);
  EXPECT_STREQ(selection->Select(1.0f)->GetName(), "OPAQUE");
  EXPECT_STREQ(selection->Select(0.5f)->GetName(), "TRANSPARENT");
  EXPECT_EQ(LayerOf(env(), 0, 8)->stencilMarkSwitch, 1);
  EXPECT_EQ(LayerOf(env(), 0, 2)->stencilMarkSwitch, 0);
  EXPECT_EQ(LayerOf(env(), 1, 2)->sceneCopySwitch, 1);
  EXPECT_EQ(LayerOf(env(), 1, 3)->sceneCopySwitch, 1);
  EXPECT_EQ(LayerOf(env(), 1, 15)->sceneCopySwitch, 0);
  // The camera tables the camera director steps are the game's.
  EXPECT_EQ(GetGameScreenManager(), env().GetScreenManager());
}

TEST_F(GameDrawEnvTest, AResizeGivesBothViewportsTheNewSizeAndKeepsTheirPlanes) {
  struct Expect {
    float nearPlane;
  } const planes[] = {{4.0f}, {1.0f}};
  for (int32_t screen : {0, 1}) {
    const kxGameDrawEnv::Viewport& v = env().GetViewport(screen);
    EXPECT_EQ(v.width, 1280.0f);
    EXPECT_EQ(v.height, 720.0f);
    EXPECT_EQ(v.nearPlane, planes[screen].nearPlane);
    EXPECT_EQ(v.farPlane, 524288.0f);
  }
  EXPECT_EQ(env().GetParams(0).zRange.nearPlane, 4.0f);
  EXPECT_EQ(env().GetParams(0).zRange.farPlane, 524288.0f);

  system_->SetScreenSize(1920, 1080);
  system_->ApplyScreenSize();
  for (int32_t screen : {0, 1}) {
    SCOPED_TRACE(screen);
    const kxGameDrawEnv::Viewport& v = env().GetViewport(screen);
    EXPECT_EQ(v.x, 0.0f);
    EXPECT_EQ(v.width, 1920.0f);
    EXPECT_EQ(v.height, 1080.0f);
    EXPECT_EQ(v.nearPlane, planes[screen].nearPlane);
    EXPECT_EQ(v.farPlane, 524288.0f);
    const zokxView* view = env().GetScreenManager()->GetView(static_cast<uint32_t>(screen));
    EXPECT_EQ(view->viewportWidth, 1920.0f);
    EXPECT_EQ(view->nearZ, planes[screen].nearPlane);
  }
  // The display camera looks at the middle of the new size.
  const kxCmnCamera* display = env().GetScreenManager()->GetCameraTable(1)->GetCurrent();
  ASSERT_NE(display, nullptr);
  EXPECT_EQ(display->eye.x, 960.0f);
  EXPECT_EQ(display->eye.y, 540.0f);
  EXPECT_EQ(display->eye.z, -320.0f);
  // Destroy takes the callback away: a later resize reaches nothing.
  env().Destroy();
  system_->SetScreenSize(1280, 720);
  system_->ApplyScreenSize();
  EXPECT_EQ(env().GetViewport(0).width, 1920.0f);
  env().Build();
}

TEST_F(GameDrawEnvTest, OnlyTheGameScreenReachesThePostEffectsShadowsAndFilters) {
  zokxPostEffectManager* post = zokxPostEffectManager::GetInstance();
  zokxShadowProjection* shadows = zokxShadowProjection::GetInstance();
  zokxColorFilterManager* filters = drawEnv_.GetColorFilterManager();
  std::vector<zokxColorFilter*> made;
  for (int32_t kind : {1, 1, 2, 2, 3}) {
    made.push_back(filters->Create(kind, 0));
    made.back()->drawSwitch = 0;
  }
  const float colors[3][4] = {{0.1f, 0.2f, 0.3f, 0.4f}, {0.5f, 0.5f, 0.5f, 0.5f}, {0.9f, 0.8f, 0.7f, 0.6f}};
  const float center[2] = {0.25f, 0.75f}, size[2] = {2.0f, 3.0f}, noise[4] = {1, 0, 0, 1};
  // Screen 1 gets every group on; screen 0 only its second radial filter.
  env().SetDofEnabled(1, 1);
  env().SetGlareEnabled(1, 0);
  env().SetShadowEnabled(1, 0);
  env().SetColorConvertEnabled(1, 1);
  env().SetRadialFilter(1, 0, center, colors, 0.7f, size, 2);
  env().SetRadialFilterEnabled(1, 0, 1);
  env().SetRadialFilter(0, 1, center, colors, 0.7f, size, 2);
  env().SetRadialFilterEnabled(0, 1, 1);
  // The second noise record is never applied: the engine takes the first.
  env().SetNoiseFilter(0, 1, noise);
  env().SetNoiseFilterEnabled(0, 1, 1);

  post->dofOn = post->colorConvertOn = -1;
  post->glareOn = -1;
  env().BeginScreen(1);
  env().EndScreen(1);
  EXPECT_EQ(post->dofOn, -1) << "the UI screen's begin pushes nothing";
  EXPECT_EQ(post->glareOn, -1);
  EXPECT_TRUE(shadows->IsEnabled());
  EXPECT_EQ(made[0]->drawSwitch, 0);

  env().BeginScreen(0);
  env().EndScreen(0);
  EXPECT_EQ(post->dofOn, 0);
  EXPECT_EQ(post->glareOn, 1);
  EXPECT_EQ(post->colorConvertOn, 0);
  EXPECT_EQ(post->motionBlurOn, 1);
  EXPECT_TRUE(shadows->IsEnabled());
  EXPECT_EQ(made[0]->drawSwitch, 0) << "first radial filter: record 0 of screen 0";
  auto* second = static_cast<zokxColorFilterRadial*>(made[1]);
  EXPECT_EQ(second->drawSwitch, 1);
  EXPECT_EQ(second->blendMode, 2);
  EXPECT_EQ(second->center[1], 0.75f);
  EXPECT_EQ(second->size[0], 2.0f);
  EXPECT_EQ(second->threshold, 0.7f);
  EXPECT_EQ(second->colorOuter[0], 0.9f);
  EXPECT_EQ(made[4]->drawSwitch, 0);
  // The shadow projection follows screen 0.
  env().SetShadowEnabled(0, 0);
  env().BeginScreen(0);
  env().EndScreen(0);
  EXPECT_FALSE(shadows->IsEnabled());
}

TEST_F(GameDrawEnvTest, TheScreenScopeCarriesItsLayersLightsDrawValueAndFog) {
  const uint32_t depth = drawEnv_.GetScopeDepth();
  kxScreenParamDefaults block;
  block.fogColor[0] = 0.8f;
  block.fogColor[1] = 0.4f;
  block.fogColor[2] = 0.2f;
  block.fogValues[0] = 100.0f;
  block.fogValues[1] = 900.0f;
  env().SetParamDefaults(block, 0);
  env().SetBrightnessRate(0.5f);
  const float fogColor[4] = {0.1f, 0.2f, 0.3f, 1.0f};
  env().SetFog(1, fogColor, 10.0f, 20.0f, 30.0f);

  struct Case {
    int32_t screen;
    float fog[3];
    float fogStart;
    uint8_t primary;  // the sprite layer 15 is both screens' secondary id
  } const cases[] = {
      {0, {0.4f, 0.2f, 0.1f}, 100.0f, 0xFF},  // fog off: the default colour at the brightness rate
      {1, {0.1f, 0.2f, 0.3f}, 10.0f, 3},      // fog on: the group's own
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    env().BeginScreen(c.screen);
    EXPECT_EQ(drawEnv_.GetScopeDepth(), depth + 1);
    ASSERT_EQ(drawEnv_.GetLayerRefCount(), 1u) << "one screen at a time on a thread";
    kxCmnScreen* screen = env().GetScreenManager()->GetScreen(static_cast<uint32_t>(c.screen));
    EXPECT_EQ(drawEnv_.GetCurrentLayerRef(), screen->GetLayerSetRef());
    EXPECT_EQ(drawEnv_.GetCurrentLayerRef()->primary, c.primary);
    EXPECT_EQ(drawEnv_.GetCurrentLayerRef()->secondary, 15);
    // The colour filters draw inside that layer, over the screen's scene.
    ASSERT_NE(drawEnv_.GetColorFilterManager(), nullptr);
    EXPECT_EQ(drawEnv_.GetColorFilterManager()->GetLayerId(), 15);
    const auto& lights = env().GetLightManager();
    EXPECT_EQ(drawEnv_.GetParam(9),
              c.screen == 1 ? static_cast<const void*>(&lights.GetUiLightSets()) : &lights.GetGameLightSets());
    const auto* fog = static_cast<const zokxDrawEnvParam*>(drawEnv_.GetParam(0));
    ASSERT_NE(fog, nullptr);
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(fog->colour[i], c.fog[i]);
    EXPECT_EQ(fog->start, c.fogStart);
    EXPECT_EQ(*static_cast<const float*>(drawEnv_.GetParam(kxGameDrawEnv::kDrawValueEntry)), 0.0f);
    env().EndScreen(c.screen);
    EXPECT_EQ(drawEnv_.GetScopeDepth(), depth);
    EXPECT_EQ(drawEnv_.GetLayerRefCount(), 0u);
    EXPECT_NE(drawEnv_.GetParam(0), static_cast<const void*>(fog));
  }
  // The UI screen is begun twice in a frame: the second begin replaces the
  // first on this thread instead of stacking references.
  env().BeginScreen(0);
  env().BeginScreen(1);
  EXPECT_EQ(drawEnv_.GetLayerRefCount(), 1u);
  env().EndScreen(1);
  env().EndScreen(0);
  EXPECT_EQ(drawEnv_.GetScopeDepth(), depth);
  env().SetBrightnessRate(1.0f);
}

// The groups with their own defaults; no screens needed.
TEST(GameDrawEnvParams, PopToDepthZeroRestoresTheGroupsOfBeforeTheFirstPush) {
  kxGameDrawEnv env;
  const float dof[5] = {1, 2, 3, 4, 5};
  const float vector[4] = {0.5f, 0.5f, 0.5f, 1};
  env.SetDofEnabled(0, 1);
  env.SetDof(0, dof);
  const kxScreenParams before0 = env.GetParams(0);
  const kxScreenParams before1 = env.GetParams(1);
  env.PushParams();
  env.SetGlare(0, 9, 9, 9);
  env.SetBlur(1, 2, 10, 20, 1, 2, 3);
  env.PushParams();
  EXPECT_EQ(env.GetParamDepth(), 2u);
  env.SetShadowVector(0, vector);
  env.SetPostEffectFlag(1, 0);
  env.SetColorConvert(0, 4, 1, 2, 3);
  const float fog[4] = {1, 1, 1, 1};
  env.SetFog(1, fog, 1, 2, 3);
  env.SetSoftFocus(0, 7.0f);
  env.PopParams(1);
  EXPECT_EQ(env.GetParamDepth(), 1u);
  EXPECT_EQ(env.GetParams(1).blur.mode, 2.0f) << "back to the second snapshot";
  EXPECT_EQ(env.GetParams(0).shadow.vector[0], 0.0f);
  env.PopParams(0);
  EXPECT_EQ(env.GetParamDepth(), 0u);
  for (int32_t screen : {0, 1}) {
    SCOPED_TRACE(screen);
    const kxScreenParams& before = screen == 0 ? before0 : before1;
    const kxScreenParams& now = env.GetParams(screen);
    EXPECT_EQ(now.omb, before.omb);
    EXPECT_EQ(std::memcmp(&now.shadow, &before.shadow, sizeof now.shadow), 0);
    EXPECT_EQ(std::memcmp(&now.glare, &before.glare, sizeof now.glare), 0);
    EXPECT_EQ(std::memcmp(&now.softFocus, &before.softFocus, sizeof now.softFocus), 0);
    EXPECT_EQ(std::memcmp(&now.dof, &before.dof, sizeof now.dof), 0);
    EXPECT_EQ(std::memcmp(&now.blur, &before.blur, sizeof now.blur), 0);
    EXPECT_EQ(std::memcmp(&now.colorConvert, &before.colorConvert, sizeof now.colorConvert), 0);
    EXPECT_EQ(std::memcmp(&now.fog, &before.fog, sizeof now.fog), 0);
  }
  EXPECT_EQ(env.GetDof(0).values[4], 5.0f);
  env.PopParams(0);  // nothing left: nothing happens
}

TEST(GameDrawEnvParams, DefaultsKeepTheGlareAndTakeColourConversionOnlyWhenAsked) {
  kxGameDrawEnv env;
  kxScreenParamDefaults block;
  block.glareEnabled = 0;
  block.glareA = block.glareB = block.glareC = 9.0f;
  block.colorConvertEnabled = 0;
  block.colorConvertValue1 = 0.25f;
  block.colorConvertValue2 = 0.5f;
  block.colorConvertValue3 = 0.75f;
  block.softFocusValue = 0.3f;
  struct Case {
    const char* label;
    int32_t take;
    int32_t enabled;
    float value1, value2, value3;
  } const cases[] = {
      {"colour conversion kept", 0, 1, 0, 0, 0},
      {"colour conversion taken", 1, 0, 0.25f, 0.5f, 0.75f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    kxGameDrawEnv fresh;
    fresh.SetParamDefaults(block, c.take);
    fresh.ResetGlare(0);
    fresh.ResetColorConvert(1);
    fresh.ResetSoftFocus(0);
    const kxGlareParams& glare = fresh.GetGlare(0);
    EXPECT_EQ(glare.enabled, 1);
    EXPECT_EQ(glare.a, 0.0f) << "the construction defaults, not the block's";
    const kxColorConvertParams& cc = fresh.GetColorConvert(1);
    EXPECT_EQ(cc.enabled, c.enabled);
    EXPECT_EQ(cc.mode, 3.0f);
    EXPECT_EQ(cc.value1, c.value1);
    EXPECT_EQ(cc.value2, c.value2);
    EXPECT_EQ(cc.value3, c.value3);
    EXPECT_EQ(fresh.GetSoftFocus(0).value, 0.3f);
  }
}

TEST(GameDrawEnvParams, SettersFollowTheirModesAndIgnoreScreensAndSlotsOutsideTheRange) {
  zokxSystem* system = zokxSystem::Create();
  system->SetScreenSize(1280, 720);
  system->ApplyScreenSize();
  kxGameDrawEnv env;
  // Blur at a screen point: percent of the screen, 50 at the centre.
  env.SetBlurAtScreenPoint(0, 960.0f, 180.0f, 1, 2, 3);
  EXPECT_EQ(env.GetBlur(0).enabled, 1);
  EXPECT_EQ(env.GetBlur(0).mode, 0.0f);
  EXPECT_EQ(env.GetBlur(0).x, 75.0f);
  EXPECT_EQ(env.GetBlur(0).y, 25.0f);
  // Colour conversion: modes 0-2 keep only value 1.
  struct Case {
    int32_t mode;
    float value2;
  } const cases[] = {{0, 0}, {2, 0}, {3, 2}, {4, 2}};
  for (const Case& c : cases) {
    env.SetColorConvert(1, c.mode, 1, 2, 3);
    EXPECT_EQ(env.GetColorConvert(1).mode, static_cast<float>(c.mode));
    EXPECT_EQ(env.GetColorConvert(1).value2, c.value2) << c.mode;
  }
  // Screens other than 0 and 1, and filter slots other than 0 and 1, are
  // ignored by the guarded setters.
  const kxScreenParams before0 = env.GetParams(0), before1 = env.GetParams(1);
  const float v4[4] = {1, 1, 1, 1}, v2[2] = {1, 1}, v3[3] = {1, 1, 1}, colors[3][4] = {};
  for (int32_t screen : {-1, 2}) {
    env.SetRadialFilterEnabled(screen, 0, 1);
    env.SetNoiseFilter(screen, 0, v4);
    env.SetSunShafts(screen, 1, 1, 1, v3, v4, 1, 1);
    env.SetOutline(screen, 5, v4);
    env.SetZRange(screen, 1, 2);
    env.ResetColorParaffin(screen);
  }
  for (int32_t slot : {-1, 2}) {
    env.SetRadialFilter(0, slot, v2, colors, 1, v2, 1);
    env.SetDirectionalFilterEnabled(1, slot, 1);
    env.SetNoiseFilterEnabled(0, slot, 1);
  }
  EXPECT_EQ(std::memcmp(&env.GetParams(0), &before0, sizeof before0), 0);
  EXPECT_EQ(std::memcmp(&env.GetParams(1), &before1, sizeof before1), 0);
  // Resets with values of their own.
  env.ResetColorCorrection(1, 2);
  EXPECT_EQ(env.GetParams(1).colorCorrection[2].vectors[1][3], 7.0f);
  env.ResetThermal(0);
  EXPECT_EQ(env.GetParams(0).thermal.values[4], -0.25f);
  env.ResetBcAdjustments(0);
  EXPECT_EQ(env.GetParams(0).bcAdjust.contrast, 1.0f);
  zokxSystem::Destroy();
}

TEST(GameScreenEffects, ResetScreenEffectsPutsBackWhatBattlesChange) {
  kxGameDrawEnv& env = kxGame::GetDrawEnv();
  kxGame::Get().timeScale = 0.5f;
  env.SetBrightnessRate(0.25f);
  env.SetLightBlendFactor(0.75f);
  const float dof[5] = {1, 1, 1, 1, 1};
  env.SetDofEnabled(1, 1);
  env.SetDof(1, dof);
  for (int32_t screen : {0, 1}) {
    env.SetBlurEnabled(screen, 1);
    env.SetBlur(screen, 2, 10, 20, 1, 2, 3);
    env.SetColorConvertEnabled(screen, 0);
    env.SetColorConvert(screen, 1, 0.5f, 0, 0);
  }
  kxGame::ResetScreenEffects();
  EXPECT_EQ(kxGame::Get().timeScale, 1.0f);
  EXPECT_EQ(env.GetBrightnessRate(), 1.0f);
  EXPECT_EQ(env.GetLightBlendFactor(), 0.0f);
  for (int32_t screen : {0, 1}) {
    SCOPED_TRACE(screen);
    EXPECT_EQ(env.GetBlur(screen).enabled, 0);
    EXPECT_EQ(env.GetBlur(screen).x, 0.0f);
    EXPECT_EQ(env.GetColorConvert(screen).enabled, env.GetParamDefaults().colorConvertEnabled);
    EXPECT_EQ(env.GetColorConvert(screen).mode, 3.0f);
  }
  EXPECT_EQ(env.GetDof(1).enabled, 1) << "other groups stay";
  env.ResetDof(1);
}

struct MotorCall {
  int32_t player, motor;
  float strength;
};
std::vector<MotorCall>* g_motors = nullptr;

TEST(PadVibration, PresetsStartTheMotorsAndStopEndsThem) {
  std::vector<MotorCall> calls;
  g_motors = &calls;
  zokxVibration::Create(
      2,
      [](int32_t player, int32_t motor, float strength, void*) {
        g_motors->push_back({player, motor, strength});
      },
      nullptr);
  struct Case {
    int32_t preset;
    float motor1, motor0;
    int32_t duration;
  } const cases[] = {{0, 0.5f, 0.0f, 400}, {1, 0.6f, 0.3f, 500}, {2, 0.7f, 0.6f, 600}, {3, 0.7f, 0.6f, 1200}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.preset);
    calls.clear();
    SetPadVibrationPreset(1, c.preset);
    const zokxVibration::Entry e = zokxVibration::Get()->GetEntry(1);
    EXPECT_EQ(e.remaining, c.duration);
    bool first = false, second = false;
    for (const MotorCall& m : calls) {
      EXPECT_EQ(m.player, 1);
      if (m.motor == 0) first = m.strength == c.motor0;
      if (m.motor == 1) second = m.strength == c.motor1;
    }
    EXPECT_TRUE(first && second) << "second motor at strength 1, first at strength 2";
    StopPadVibration(1);
    EXPECT_EQ(zokxVibration::Get()->GetEntry(1).active, 0);
  }
  calls.clear();
  SetPadVibrationPreset(0, 4);  // no such preset
  SetPadVibrationPreset(0, -1);
  EXPECT_TRUE(calls.empty());
  zokxVibration::Destroy();
  SetPadVibrationPreset(0, 1);  // without a manager: nothing
  g_motors = nullptr;
}

}  // namespace
