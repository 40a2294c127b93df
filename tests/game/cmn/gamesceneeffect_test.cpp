// The game scene effect: curves by slot write their screen's parameter
// groups at a key, reset them without one, and ResetParams puts back what
// its curves drive.
#include <gtest/gtest.h>

#include <cstring>

#include "cmn/kxgame.h"
#include "cmn/kxgamedrawenv.h"
#include "cmn/kxgamesceneeffect.h"
#include "effects/zokxfcurve.h"
#include "effects/zokxfcurvemanager.h"
#include "effects/zokxposteffectmanager.h"

namespace {

int32_t SlotOf(const char* suffix) {
  for (int32_t i = 0; i < kZokxSceneEffectSlots; ++i)
    if (std::strcmp(zokxFcurveSceneEffectSlots[i].suffix, suffix) == 0) return i;
  return -1;
}

// Gives the slot a curve of its kind with one key at frame 0 (or none).
template <class Curve>
void Bind(kxGameSceneEffect& effect, const char* suffix, const typename Curve::Value* key) {
  const int32_t slot = SlotOf(suffix);
  ASSERT_GE(slot, 0) << suffix;
  const int32_t handle = zokxFcurveManager::CreateByType(Curve::kType);
  ASSERT_NE(handle, -1);
  if (key != nullptr) static_cast<Curve*>(zokxFcurveManager::GetCurve(handle))->InsertKey(0, *key);
  effect.handles[slot] = handle;
}

class GameSceneEffectTest : public ::testing::Test {
 protected:
  void SetUp() override { Fresh(); }
  void TearDown() override { Fresh(); }
  // The groups the tests touch, at their resets.
  static void Fresh() {
    kxGameDrawEnv& env = kxGame::GetDrawEnv();
    for (int32_t screen : {0, 1}) {
      env.ResetBlur(screen);
      env.ResetDof(screen);
      env.ResetGlare(screen);
      env.ResetColorConvert(screen);
      env.ResetThermal(screen);
      for (int32_t slot : {0, 1}) env.ResetNoiseFilter(screen, slot);
    }
    env.SetBrightnessRate(1.0f);
  }
  kxGameDrawEnv& env() { return kxGame::GetDrawEnv(); }
};

TEST_F(GameSceneEffectTest, BlurAndColourConversionSelectorsPickTheirModes) {
  struct Case {
    const char* label;
    float selector;
    int32_t blurMode;
    int32_t convertEnabled;
    float convertMode;
    float value2;
  } const cases[] = {
      {"below 0.5", 0.4f, 0, 1, 0.0f, 0.0f},
      {"1.4", 1.4f, 1, 1, 1.0f, 0.0f},
      {"1.5 (inclusive for conversion)", 1.5f, 2, 1, 1.0f, 0.0f},
      {"3.5", 3.5f, 2, 1, 3.0f, 20.0f},
      {"3.6", 3.6f, 2, 1, 4.0f, 20.0f},
      {"negative: reset", -1.0f, 0, 1, 3.0f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    kxGameSceneEffect effect(0);
    const zokxFcurveBlurValue blur{{c.selector, 30.0f, 40.0f, 1.0f, 2.0f, 3.0f}};
    const zokxFcurveColorConvertValue convert{{c.selector, 10.0f, 20.0f, 30.0f}};
    Bind<zokxFcurveBlur>(effect, "_blur", &blur);
    Bind<zokxFcurveColorConvert>(effect, "_color_convert", &convert);
    env().SetColorConvertEnabled(0, 0);
    effect.Apply(0);
    EXPECT_EQ(env().GetBlur(0).enabled, 1);
    EXPECT_EQ(env().GetBlur(0).mode, static_cast<float>(c.blurMode));
    EXPECT_EQ(env().GetBlur(0).x, 30.0f);
    const kxColorConvertParams& cc = env().GetColorConvert(0);
    EXPECT_EQ(cc.enabled, c.convertEnabled) << "on by the key, or the default block's switch";
    EXPECT_EQ(cc.mode, c.convertMode);
    EXPECT_EQ(cc.value2, c.value2);
  }
}

TEST_F(GameSceneEffectTest, AKeyWritesTheGroupAndAnEmptyCurveResetsIt) {
  kxGameSceneEffect effect(0);
  const zokxFcurveFloat3Value glare{{0.1f, 0.2f, 0.3f}};
  Bind<zokxFcurveGlare>(effect, "_glare", &glare);
  Bind<zokxFcurveDof>(effect, "_dof", nullptr);
  Bind<zokxFcurveOmb>(effect, "_omb", nullptr);
  const float dof[5] = {1, 2, 3, 4, 5};
  env().SetDofEnabled(0, 1);
  env().SetDof(0, dof);
  env().SetPostEffectFlag(0, 0);
  env().SetGlareEnabled(0, 0);
  effect.Apply(0);
  EXPECT_EQ(env().GetGlare(0).enabled, 1);
  EXPECT_EQ(env().GetGlare(0).b, 0.2f);
  EXPECT_EQ(env().GetDof(0).enabled, 0) << "no key: reset from the default block";
  EXPECT_EQ(env().GetDof(0).values[0], 0.0f);
  EXPECT_EQ(env().GetOmb(0), 0) << "the motion-blur switch stays without a key";
  // A disabled slot is skipped.
  effect.switches[SlotOf("_dof")] = 0;
  env().SetDofEnabled(0, 1);
  effect.Apply(0);
  EXPECT_EQ(env().GetDof(0).enabled, 1);
  // ResetParams: every slot with a curve, the motion-blur switch back to 1.
  effect.ResetParams();
  EXPECT_EQ(env().GetDof(0).enabled, 0);
  EXPECT_EQ(env().GetOmb(0), 1);
  EXPECT_EQ(env().GetGlare(0).b, env().GetParamDefaults().glareB);
}

TEST_F(GameSceneEffectTest, TheUiScreensEffectChangesOnlyItsOwnGroups) {
  kxGameSceneEffect effect(1);
  const zokxFcurveDofValue dof{{5, 4, 3, 2, 1}};
  Bind<zokxFcurveDof>(effect, "_dof", &dof);
  effect.Apply(0);
  EXPECT_EQ(env().GetDof(1).enabled, 1);
  EXPECT_EQ(env().GetDof(1).values[0], 5.0f);
  EXPECT_EQ(env().GetDof(0).enabled, 0);
  EXPECT_EQ(env().GetDof(0).values[0], 0.0f);
  // A curve of another kind in a slot is ignored.
  kxGameSceneEffect wrong(0);
  const zokxFcurveFloat3Value glare{{9, 9, 9}};
  const int32_t dofSlot = SlotOf("_dof");
  Bind<zokxFcurveGlare>(wrong, "_glare", &glare);
  wrong.handles[dofSlot] = wrong.handles[SlotOf("_glare")];
  wrong.handles[SlotOf("_glare")] = -1;
  const float glareBefore = env().GetGlare(0).a;
  wrong.Apply(0);
  EXPECT_EQ(env().GetGlare(0).a, glareBefore);
  EXPECT_EQ(env().GetDof(0).enabled, 0);
}

// Three noise curves address the records of the effect's own screen in
// suffix order; the third has no record and writes nothing (the records
// lay side by side, so it would land past them or on another screen's).
TEST_F(GameSceneEffectTest, NoiseCurvesWriteTheirScreensTwoRecordsAndTheThirdNothing) {
  for (int32_t screen : {0, 1}) {
    SCOPED_TRACE(screen);
    Fresh();
    kxGameSceneEffect effect(screen);
    const zokxFcurveFloat4Value first{{1, 0, 0, 1}}, second{{0, 1, 0, 1}}, third{{0, 0, 1, 1}};
    Bind<zokxFcurveNoiseFilter>(effect, "_noisefilter", &first);
    Bind<zokxFcurveNoiseFilter>(effect, "_noisefilter_2", &second);
    Bind<zokxFcurveNoiseFilter>(effect, "_noisefilter_3", &third);
    const kxScreenParams other = env().GetParams(1 - screen);
    effect.Apply(0);
    const kxScreenParams& p = env().GetParams(screen);
    EXPECT_EQ(p.noiseFilters[0].enabled, 1);
    EXPECT_EQ(p.noiseFilters[0].color[0], 1.0f);
    EXPECT_EQ(p.noiseFilters[1].enabled, 1);
    EXPECT_EQ(p.noiseFilters[1].color[1], 1.0f);
    EXPECT_EQ(std::memcmp(&env().GetParams(1 - screen), &other, sizeof other), 0);
  }
  // The third curve alone changes nothing at all.
  Fresh();
  const kxScreenParams before0 = env().GetParams(0), before1 = env().GetParams(1);
  kxGameSceneEffect third(1);
  const zokxFcurveFloat4Value blue{{0, 0, 1, 1}};
  Bind<zokxFcurveNoiseFilter>(third, "_noisefilter_3", &blue);
  third.Apply(0);
  third.ResetParams();
  EXPECT_EQ(std::memcmp(&env().GetParams(0), &before0, sizeof before0), 0);
  EXPECT_EQ(std::memcmp(&env().GetParams(1), &before1, sizeof before1), 0);
}

TEST_F(GameSceneEffectTest, ThermalIsResetWhenEitherThermalCurveHasNoKey) {
  zokxFcurveThermalValue key{};
  key.mode = 3;
  key.value[0] = 0.5f;
  struct Case {
    const char* label;
    bool thermalKey, alphaKey;
    int32_t mode;
  } const cases[] = {
      {"both keyed", true, true, 3},
      {"thermal without a key", false, true, 0},
      {"alpha without a key", true, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    kxGameSceneEffect effect(0);
    Bind<zokxFcurveThermal>(effect, "_thermal", c.thermalKey ? &key : nullptr);
    Bind<zokxFcurveThermal2>(effect, "_thermal_alpha", c.alphaKey ? &key : nullptr);
    effect.Apply(0);
    EXPECT_EQ(env().GetParams(0).thermal.mode, c.mode);
    EXPECT_EQ(env().GetParams(0).thermal.values[0], c.mode != 0 ? 0.5f : 1.0f);
  }
}

TEST_F(GameSceneEffectTest, DestructionResetsAndSharedValuesComeBack) {
  {
    kxGameSceneEffect effect(0);
    const zokxFcurveFloatValue rate{0.25f};
    const zokxFcurveShadowValue shadow{0, {0, 0, 0}, {0.1f, 0.2f, 0.3f, 0.4f}};
    Bind<zokxFcurveBrightRate>(effect, "_bright_rate", &rate);
    Bind<zokxFcurveShadow>(effect, "_shadow", &shadow);
    effect.Apply(0);
    EXPECT_EQ(env().GetBrightnessRate(), 0.25f);
    EXPECT_EQ(env().GetShadow(0).enabled, 0);
    EXPECT_EQ(env().GetShadow(0).vector[3], 0.4f);
    env().SetLightBlendFactor(0.5f);
  }
  EXPECT_EQ(env().GetBrightnessRate(), 1.0f);
  EXPECT_EQ(env().GetLightBlendFactor(), 0.0f) << "the shadow curve's reset clears the light blend";
  EXPECT_EQ(env().GetShadow(0).enabled, 0) << "ResetParams leaves the shadow group itself";
  env().SetShadowEnabled(0, 1);
  const float zero[4] = {0, 0, 0, 0};
  env().SetShadowVector(0, zero);
}

}  // namespace
