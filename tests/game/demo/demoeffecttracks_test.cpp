// The cutscene's screen-parameter tracks over screen 0's groups of the game
// draw environment, stepped the way the demo state steps them (current
// frame, then a run).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "cmn/kxgame.h"
#include "cmn/kxgamedrawenv.h"
#include "demo/effect/kxdemobcadjustmentsstate.h"
#include "demo/effect/kxdemoblurstate.h"
#include "demo/effect/kxdemocolorfilterstate.h"
#include "demo/effect/kxdemodofstate.h"
#include "demo/effect/kxdemofogstate.h"
#include "demo/effect/kxdemoshadowstate.h"
#include "effects/zokxcolorfilter.h"
#include "effects/zokxcolorfiltermanager.h"
#include "effects/zokxdrawenv.h"

namespace {

kxGameDrawEnv& Env() { return kxGame::GetDrawEnv(); }
const kxScreenParams& Screen0() { return Env().GetParams(0); }

kxDemoBcAdjustmentsKey BcKey(int32_t start, float brightness, float contrast, int32_t row) {
  kxDemoBcAdjustmentsKey k;
  k.startFrame = start;
  k.brightness = brightness;
  k.contrast = contrast;
  k.row = row;
  return k;
}
kxDemoSoftFocusKey SoftKey(int32_t start, int32_t end, float rate, int32_t row) {
  kxDemoSoftFocusKey k;
  k.startFrame = start;
  k.endFrame = end;
  k.rate = rate;
  k.row = row;
  return k;
}
kxDemoGlareKey GlareKey(int32_t start, float rate, int32_t row) {
  kxDemoGlareKey k;
  k.startFrame = start;
  k.rate = rate;
  k.row = row;
  return k;
}
kxDemoDofKey DofKey(int32_t start, float focus, int32_t row) {
  kxDemoDofKey k;
  k.startFrame = start;
  k.focus = focus;
  k.row = row;
  return k;
}

template <class Track>
void RunAt(Track& track, int32_t frame) {
  track.currentFrame = frame;
  track.RunStates();
}

class DemoEffectTracksTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetScreens(); }
  void TearDown() override { ResetScreens(); }
  static void ResetScreens() {
    for (int32_t s = 0; s < 2; ++s) {
      Env().ResetBlur(s);
      Env().SetBlurEnabled(s, 0);
      Env().ResetColorConvert(s);
      Env().SetColorConvertEnabled(s, 0);
      Env().ResetDof(s);
      Env().SetDofEnabled(s, 0);
      Env().ResetFog(s);
      Env().ResetGlare(s);
      Env().SetGlareEnabled(s, 1);
      Env().ResetShadow(s);
      Env().ResetSoftFocus(s);
      Env().ResetBcAdjustments(s);
      Env().ResetColorParaffin(s);
      Env().ResetOmb(s);
      for (int32_t slot = 0; slot < 2; ++slot) {
        Env().ResetRadialFilter(s, slot);
        Env().ResetDirectionalFilter(s, slot);
      }
    }
  }
};

// ---- blur and colour conversion

TEST_F(DemoEffectTracksTest, BlurResetsAtConstructionAndItsPreStepKeepsMotionBlurOff) {
  Env().SetBlur(0, 1, 1, 2, 3, 4, 5);
  Env().SetBlurEnabled(0, 1);
  kxDemoBlurState blur;
  const kxBlurParams& b = Screen0().blur;
  EXPECT_EQ(b.enabled, 0);
  EXPECT_EQ(b.mode, 0.0f);
  EXPECT_EQ(b.value3, 0.0f);
  for (int32_t frame = 0; frame < 3; ++frame) {
    Env().SetPostEffectFlag(1, 1);
    Env().SetPostEffectFlag(0, 1);
    RunAt(blur, frame);
    EXPECT_EQ(Env().GetOmb(0), 0);
    EXPECT_EQ(Env().GetOmb(1), 0);
  }
}

TEST_F(DemoEffectTracksTest, BlurKeysFadeFromTheGroupAndMotionBlurStaysOn) {
  struct Case {
    const char* name;
    int32_t start, end;
    float value4;  // written at frame 100
  } cases[] = {{"no end frame: the targets at once", 100, 0, 0.8f}, {"end = start: the start values", 100, 100, 0.2f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kxDemoBlurState blur;
    Env().SetBlur(0, 1, 0, 0, 0, 0.2f, 0.5f);
    kxDemoBlurKey key;
    key.startFrame = c.start;
    key.endFrame = c.end;
    key.type = 1;
    key.value4 = 0.8f;
    key.value5 = 0.5f;
    key.row = kxDemoBlurState::kStartBlur2;
    blur.AddParamKey(key);
    blur.NextKey();
    RunAt(blur, 99);
    EXPECT_NEAR(Screen0().blur.value2, 0.2f, 1e-6f) << "not before its start frame";
    RunAt(blur, 100);
    EXPECT_NEAR(Screen0().blur.value2, c.value4, 1e-6f);
    EXPECT_EQ(Screen0().blur.enabled, 1);
    RunAt(blur, 101);
    EXPECT_EQ(blur.keyIndex, 1);
    RunAt(blur, 102);
    EXPECT_STREQ(blur.GetStateName(), "INIT") << "the list is exhausted";
  }
  // Motion blur: both groups cleared, both switches on, kept on.
  kxDemoBlurState blur;
  Env().SetBlur(1, 2, 1, 1, 1, 1, 1);
  kxDemoBlurKey motion;
  motion.motionBlur = 1;
  motion.row = kxDemoBlurState::kMotionBlur;
  blur.AddParamKey(motion);
  blur.NextKey();
  EXPECT_EQ(Env().GetParams(1).blur.mode, 0.0f);
  EXPECT_EQ(Env().GetOmb(0), 1);
  EXPECT_EQ(Env().GetOmb(1), 1);
  Env().SetPostEffectFlag(1, 0);
  RunAt(blur, 5);
  EXPECT_EQ(Env().GetOmb(0), 1);
  EXPECT_EQ(Env().GetOmb(1), 1);
}

TEST_F(DemoEffectTracksTest, AnImmediateBlurFadesOverDurationPlusOneRunsThenRests) {
  kxDemoBlurState blur;
  blur.type = 0;
  blur.value4Target = 1.0f;
  blur.duration = 10;
  blur.RequestState(kxDemoBlurState::kStartBlur);
  for (int32_t run = 0; run <= 10; ++run) {
    RunAt(blur, 0);
    EXPECT_NEAR(Screen0().blur.value2, 0.1f * static_cast<float>(run), 1e-5f) << "run " << run;
  }
  int32_t initAt = -1;
  for (int32_t run = 0; run < 20 && initAt < 0; ++run) {
    // The run's update sees the frames counted before it.
    const int32_t framesInUpdate = blur.GetState() == kxDemoBlurState::kBlur ? blur.GetFramesInState() : 0;
    RunAt(blur, 0);
    if (blur.GetState() == kxDemoBlurState::kBlur && blur.GetRequestedState() == kxDemoBlurState::kInit &&
        blur.IsChangeRequested())
      initAt = framesInUpdate;
  }
  EXPECT_EQ(initAt, 10);
}

TEST_F(DemoEffectTracksTest, ColourConversionClampsAfterItsFade) {
  struct Case {
    const char* name;
    int32_t kind, endFrame, frame;
    float rate, cb;
    float wantRate, wantCb, wantMode;
  } cases[] = {
      {"kind 3 clamps Cb to 0.5", 3, 0, 0, 0.4f, 0.8f, 0.4f, 0.5f, 3},
      {"kind 1 writes the rate, Cb and Cr are 0", 1, 0, 0, 0.6f, 0.3f, 0.6f, 0.0f, 1},
      {"past the end t is above 1 before the clamp", 3, 10, 20, 0.3f, 0.2f, 0.6f, 0.4f, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kxDemoColorConvertState conv;
    Env().SetColorConvert(0, 3, 0.0f, 0.0f, 0.0f);
    kxDemoColorConvertKey key;
    key.kind = c.kind;
    key.endFrame = c.endFrame;
    key.rate = c.rate;
    key.cb = c.cb;
    key.row = kxDemoColorConvertState::kStartConv2;
    conv.AddParamKey(key);
    conv.NextKey();
    RunAt(conv, c.frame);
    const kxColorConvertParams& cc = Screen0().colorConvert;
    EXPECT_EQ(cc.enabled, 1);
    EXPECT_EQ(cc.mode, c.wantMode);
    EXPECT_NEAR(cc.value1, c.wantRate, 1e-5f);
    EXPECT_NEAR(cc.value2, c.wantCb, 1e-5f);
  }
  EXPECT_EQ(Screen0().colorConvert.enabled, 0) << "the track's end switches it off";
}

// ---- colour filter

TEST_F(DemoEffectTracksTest, ColourFiltersStartOffAndApplyToTheirSlot) {
  // The draw environment's own filters (one of each kind) are switched off
  // at construction and again by the first run.
  zokxDrawEnv drawEnv;
  zokxDrawEnv* previous = zokxDrawEnv::GetCurrent();
  zokxDrawEnv::SetCurrent(&drawEnv);
  zokxColorFilterManager* filters = drawEnv.GetColorFilterManager();
  std::vector<zokxColorFilter*> made;
  for (int32_t kind : {1, 2, 3}) made.push_back(filters->Create(kind, 0));
  auto switchOn = [&] {
    for (zokxColorFilter* f : made) f->drawSwitch = 1;
  };
  auto allOff = [&] {
    for (zokxColorFilter* f : made)
      if (f->drawSwitch != 0) return false;
    return true;
  };
  switchOn();
  Env().SetRadialFilterEnabled(0, 0, 1);
  Env().SetDirectionalFilterEnabled(0, 1, 1);
  kxDemoColorFilterState filter;
  EXPECT_TRUE(allOff()) << "at construction";
  switchOn();
  RunAt(filter, 0);
  EXPECT_STREQ(filter.GetStateName(), "off");
  EXPECT_TRUE(allOff()) << "by the first run";
  filters->Clear();
  zokxDrawEnv::SetCurrent(previous);
  for (int32_t slot = 0; slot < 2; ++slot) {
    EXPECT_EQ(Screen0().radialFilters[slot].enabled, 0);
    EXPECT_EQ(Screen0().directionalFilters[slot].enabled, 0);
  }
  filter.request.kind = 1;
  filter.request.slot = 7;
  filter.request.center[0] = 0.25f;
  filter.request.colors[2][0] = 1.0f;
  filter.RequestState(kxDemoColorFilterState::kOn);
  RunAt(filter, 1);
  EXPECT_EQ(Screen0().radialFilters[1].enabled, 1) << "slot 7 folds to slot 1";
  EXPECT_EQ(Screen0().radialFilters[1].center[0], 0.25f);
  EXPECT_EQ(Screen0().radialFilters[1].colors[2][0], 1.0f);
  EXPECT_EQ(Screen0().radialFilters[0].enabled, 0);

  struct Angle {
    float degrees;
    float x, y;
  } const angles[] = {{90.0f, -1.0f, 0.0f}, {-90.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}};
  for (const Angle& a : angles) {
    const zokxVector2 d = kxDemoColorFilterState::DirectionFromAngle(a.degrees);
    EXPECT_NEAR(d.x, a.x, 1e-5f) << a.degrees;
    EXPECT_NEAR(d.y, a.y, 1e-5f) << a.degrees;
  }
  // 0.003 degrees is binary angle 1 (0.546 rounds up).
  const zokxVector2 tiny = kxDemoColorFilterState::DirectionFromAngle(0.003f);
  EXPECT_NEAR(tiny.x, -std::sin(6.2831853f / 65536.0f), 1e-7f);
}

TEST_F(DemoEffectTracksTest, ColourFilterKeysActAtTheirFrameAndOff2TurnsBothKindsOff) {
  kxDemoColorFilterState filter;
  kxDemoColorFilterKey radial;
  radial.startFrame = 50;
  radial.kind = 1;
  radial.row = kxDemoColorFilterState::kOn2;
  kxDemoColorFilterKey directional = radial;
  directional.kind = 2;
  directional.slot = 1;
  kxDemoColorFilterKey off;
  off.startFrame = 80;
  off.row = kxDemoColorFilterState::kOff2;
  filter.AddParamKey(radial);
  filter.AddParamKey(directional);
  filter.AddParamKey(off);
  RunAt(filter, 0);
  filter.NextKey();
  RunAt(filter, 49);
  EXPECT_EQ(Screen0().radialFilters[0].enabled, 0);
  RunAt(filter, 50);
  EXPECT_EQ(Screen0().radialFilters[0].enabled, 1);
  EXPECT_EQ(Screen0().directionalFilters[1].enabled, 1) << "the next key acts in the same frame";
  EXPECT_EQ(filter.keyIndex, 3);
  RunAt(filter, 79);
  EXPECT_EQ(Screen0().radialFilters[0].enabled, 1);
  RunAt(filter, 80);
  for (int32_t slot = 0; slot < 2; ++slot) {
    EXPECT_EQ(Screen0().radialFilters[slot].enabled, 0);
    EXPECT_EQ(Screen0().directionalFilters[slot].enabled, 0);
  }
}

// ---- brightness-contrast

TEST_F(DemoEffectTracksTest, BrightnessContrastStartsByItsInitRequest) {
  {
    Env().SetBcAdjustEnabled(0, 1);
    Env().SetBrightness(0, 0.7f);
    kxDemoBcAdjustmentsState never;
    EXPECT_EQ(Screen0().bcAdjust.enabled, 0) << "reset at construction";
    Env().SetBrightness(0, 0.7f);
    for (int32_t f = 0; f < 5; ++f) RunAt(never, f);
    EXPECT_EQ(Screen0().bcAdjust.brightness, 0.7f) << "a track never started changes nothing";
    EXPECT_STREQ(never.GetStateName(), "NONE");
  }
  EXPECT_EQ(Screen0().bcAdjust.brightness, 0.0f) << "and resets at destruction";

  kxDemoBcAdjustmentsState bc;
  bc.AddParamKey(BcKey(10, 0.3f, 1.0f, kxDemoBcAdjustmentsState::kSetBrightness));
  bc.AddParamKey(BcKey(20, 0.0f, 1.5f, kxDemoBcAdjustmentsState::kSetContrast));
  Env().SetBrightness(0, 0.9f);
  bc.RequestState(kxDemoBcAdjustmentsState::kInit);
  RunAt(bc, 0);
  EXPECT_EQ(Screen0().bcAdjust.enabled, 1);
  EXPECT_EQ(Screen0().bcAdjust.brightness, 0.0f) << "reset in the same run";
  RunAt(bc, 9);
  EXPECT_EQ(Screen0().bcAdjust.brightness, 0.0f);
  RunAt(bc, 10);
  EXPECT_NEAR(Screen0().bcAdjust.brightness, 0.3f, 1e-6f);
  RunAt(bc, 20);
  EXPECT_NEAR(Screen0().bcAdjust.contrast, 1.5f, 1e-6f);
  RunAt(bc, 21);
  EXPECT_STREQ(bc.GetStateName(), "NONE");

  kxDemoBcAdjustmentsState empty;
  empty.RequestState(kxDemoBcAdjustmentsState::kInit);
  RunAt(empty, 0);
  EXPECT_EQ(Screen0().bcAdjust.enabled, 1);
  RunAt(empty, 1);
  EXPECT_STREQ(empty.GetStateName(), "NONE");
}

TEST_F(DemoEffectTracksTest, ColourParaffinKeysRestoreTheDefaultsAtTheirFrame) {
  // The draw environment has no colour-paraffin setter: a non-default value
  // is written into the group directly to see the reset.
  auto& paraffin = const_cast<kxScreenParams&>(Screen0()).colorParaffin;
  for (int32_t row : {kxDemoColorParaffinState::kSetColorParam, kxDemoColorParaffinState::kReset}) {
    SCOPED_TRACE(row);
    kxDemoColorParaffinState track;
    paraffin.vector1[0] = 0.25f;
    paraffin.words[3] = 0.0f;
    kxDemoColorParaffinKey key;
    key.startFrame = 30;
    key.color1[0] = 0.5f;
    key.row = row;
    track.AddParamKey(key);
    track.NextKey();
    RunAt(track, 29);
    EXPECT_EQ(paraffin.vector1[0], 0.25f) << "not before its frame";
    RunAt(track, 30);
    EXPECT_EQ(paraffin.vector1[0], 1.0f) << "the defaults, whichever row the key names";
    EXPECT_EQ(paraffin.words[3], 1.0f);
    EXPECT_EQ(track.keyIndex, 1);
  }
}

// ---- depth of field

TEST_F(DemoEffectTracksTest, DepthOfFieldKeysSetTheFarBlurAndFadeTheRest) {
  kxDemoDofState dof;
  EXPECT_EQ(Screen0().dof.enabled, 0);
  kxDemoDofKey fade;
  fade.startFrame = 10;
  fade.endFrame = 20;
  fade.focus = 100.0f;
  fade.nearValue = 50.0f;
  fade.farValue = 1000.0f;
  fade.blurMaxFar = 1.7f;
  fade.edge = 5;
  fade.row = kxDemoDofState::kStartDof2;
  dof.AddParamKey(fade);
  kxDemoDofKey next = fade;
  next.startFrame = 0;
  next.endFrame = 0;
  next.focus = 7.0f;
  next.row = kxDemoDofState::kReset;
  dof.AddParamKey(next);
  dof.NextKey();
  struct Probe {
    int32_t frame;
    float focus, farValue;
    int32_t keysTaken;
  } const probes[] = {{9, 0, 0, 1}, {10, 0, 0, 1}, {15, 50, 500, 1}, {20, 100, 1000, 1}, {21, 7, 1000, 2}};
  for (const Probe& p : probes) {
    SCOPED_TRACE(p.frame);
    RunAt(dof, p.frame);
    const kxDofParams& d = Screen0().dof;
    EXPECT_NEAR(d.values[0], p.focus, 1e-4f);
    EXPECT_NEAR(d.values[2], p.farValue, 1e-3f);
    EXPECT_EQ(dof.keyIndex, p.keysTaken);
    if (p.frame >= 10) {
      EXPECT_EQ(d.enabled, 1);
      EXPECT_EQ(d.values[3], 1.0f) << "blur max far clamped to 1";
      EXPECT_EQ(d.values[4], 1.0f) << "a non-zero edge switch is 1";
    }
  }

  kxDemoDofState immediate;
  immediate.focusTarget = 40.0f;
  immediate.duration = 4;
  immediate.hold = -1;
  immediate.RequestState(kxDemoDofState::kStartDof);
  for (int32_t run = 0; run < 5; ++run) RunAt(immediate, 0);
  EXPECT_NEAR(Screen0().dof.values[0], 40.0f, 1e-5f);
  for (int32_t run = 0; run < 30; ++run) RunAt(immediate, 0);
  EXPECT_STREQ(immediate.GetStateName(), "DOF") << "hold -1 stays for ever";
}

// ---- fog, glare, light

TEST_F(DemoEffectTracksTest, FogAndGlareFadeBetweenTheirKeysFrames) {
  const float grey[4] = {0.5f, 0.5f, 0.5f, 1.0f};
  Env().SetFog(0, grey, 0.0f, 1000.0f, 0.2f);
  kxDemoFogState fog;
  kxDemoFogKey key;
  key.endFrame = 30;
  key.nearValue = 100.0f;
  key.farValue = 500.0f;
  key.rateMax = 0.8f;
  key.color = zokxColor(0.5f, 0.5f, 0.5f, 1.0f);
  key.row = kxDemoFogState::kStartFog2;
  fog.AddParamKey(key);
  fog.NextKey();
  EXPECT_EQ(Screen0().fog.enabled, 1);
  RunAt(fog, 15);
  EXPECT_NEAR(Screen0().fog.value1, 50.0f, 1e-4f);
  EXPECT_NEAR(Screen0().fog.value2, 750.0f, 1e-3f);
  EXPECT_NEAR(Screen0().fog.value3, 0.5f, 1e-6f);

  kxDemoGlareKey glareKey;
  glareKey.startFrame = 10;
  glareKey.endFrame = 20;
  glareKey.rate = 2.0f;
  glareKey.row = kxDemoGlareState::kStartGlare2;
  kxDemoGlareKey reset;
  reset.startFrame = 30;
  reset.rate = 1.5f;
  reset.limit = 0.4f;
  reset.row = kxDemoGlareState::kReset;
  {
    kxDemoGlareState glare;
    EXPECT_EQ(Screen0().glare.enabled, 0);
    glare.AddParamKey(glareKey);
    glare.AddParamKey(reset);
    glare.NextKey();
    RunAt(glare, 9);
    EXPECT_EQ(Screen0().glare.enabled, 0);
    RunAt(glare, 10);
    EXPECT_EQ(Screen0().glare.enabled, 1);
    RunAt(glare, 20);
    EXPECT_NEAR(Screen0().glare.c, 2.0f, 1e-6f);
    EXPECT_EQ(Screen0().glare.enabled, 1);
    RunAt(glare, 21);
    EXPECT_EQ(Screen0().glare.enabled, 0) << "the run after the end resets and switches it off";
    RunAt(glare, 30);
    EXPECT_EQ(Screen0().glare.enabled, 1);
    EXPECT_NEAR(Screen0().glare.c, 1.5f, 1e-6f);
    RunAt(glare, 40);
    EXPECT_EQ(Screen0().glare.enabled, 1) << "RESET leaves it on past the list's end";
  }
  EXPECT_EQ(Screen0().glare.enabled, 0) << "destroying the track switches it off";

  kxDemoLightState light;
  kxDemoLightKey lightKey;
  lightKey.row = kxDemoLightState::kSetColor;
  light.AddParamKey(lightKey);
  for (int32_t f = 0; f < 5; ++f) RunAt(light, f);
  EXPECT_STREQ(light.GetStateName(), "INIT");
}

// ---- shadow and soft focus

TEST_F(DemoEffectTracksTest, ShadowColourFadesAndSoftFocusClamps) {
  {
    const float black[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    Env().SetShadowVector(0, black);
    kxDemoShadowState shadow;
    Env().SetShadowVector(0, black);
    kxDemoShadowKey key;
    key.endFrame = 30;
    key.color = zokxColor(1.0f, 0.0f, 0.0f, 1.0f);
    key.row = kxDemoShadowState::kStartShadow2;
    shadow.AddParamKey(key);
    shadow.NextKey();
    RunAt(shadow, 15);
    EXPECT_NEAR(Screen0().shadow.vector[0], 0.5f, 1e-6f);
    EXPECT_NEAR(Screen0().shadow.vector[3], 1.0f, 1e-6f);
  }
  EXPECT_EQ(Screen0().shadow.vector[0], kxShadowParams{}.vector[0]) << "destroying the track resets the record";

  struct Case {
    const char* name;
    int32_t endFrame;
    int32_t frame;
    float rate;
  } cases[] = {{"1.5 is written as 1", 20, 20, 1.0f}, {"no end frame: the value at once", 0, 10, 0.6f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kxDemoSoftFocusState soft;
    soft.AddParamKey(SoftKey(10, c.endFrame, c.endFrame == 0 ? 0.6f : 1.5f, kxDemoSoftFocusState::kStartSoftFocus2));
    soft.NextKey();
    RunAt(soft, c.frame);
    EXPECT_EQ(Screen0().softFocus.enabled, 1);
    EXPECT_NEAR(Screen0().softFocus.value, c.rate, 1e-6f);
  }
}

// ---- every track: keys whose start frames have passed act in one frame

TEST_F(DemoEffectTracksTest, ThreeDueKeysActInOneFrameInListOrder) {
  struct Case {
    const char* name;
    std::function<int32_t()> run;  // the keys taken after one run at 50
  };
  const Case cases[] = {
      {"depth of field",
       [] {
         kxDemoDofState t;
         for (int32_t f : {1, 2, 3}) t.AddParamKey(DofKey(f, static_cast<float>(f), kxDemoDofState::kReset));
         t.NextKey();
         RunAt(t, 50);
         EXPECT_EQ(Screen0().dof.values[0], 3.0f);
         return t.keyIndex;
       }},
      {"brightness-contrast",
       [] {
         kxDemoBcAdjustmentsState t;
         for (int32_t f : {1, 2, 3})
           t.AddParamKey(BcKey(f, static_cast<float>(f) / 10.0f, 1.0f, kxDemoBcAdjustmentsState::kSetBrightness));
         t.RequestState(kxDemoBcAdjustmentsState::kInit);
         RunAt(t, 50);
         EXPECT_NEAR(Screen0().bcAdjust.brightness, 0.3f, 1e-6f);
         return t.keyIndex;
       }},
      {"blur",
       [] {
         kxDemoBlurState t;
         for (int32_t f : {1, 2, 3}) {
           kxDemoBlurKey k;
           k.startFrame = f;
           k.value4 = static_cast<float>(f) / 10.0f;
           k.row = kxDemoBlurState::kReset;
           t.AddParamKey(k);
         }
         t.NextKey();
         RunAt(t, 50);
         EXPECT_NEAR(Screen0().blur.value2, 0.3f, 1e-6f);
         return t.keyIndex;
       }},
      {"colour conversion",
       [] {
         kxDemoColorConvertState t;
         for (int32_t f : {1, 2, 3}) {
           kxDemoColorConvertKey k;
           k.startFrame = f;
           k.kind = 1;
           k.rate = static_cast<float>(f) / 10.0f;
           k.row = kxDemoColorConvertState::kReset;
           t.AddParamKey(k);
         }
         t.NextKey();
         RunAt(t, 50);
         EXPECT_NEAR(Screen0().colorConvert.value1, 0.3f, 1e-6f);
         return t.keyIndex;
       }},
      {"colour filter",
       [] {
         kxDemoColorFilterState t;
         for (int32_t f : {1, 2, 3}) {
           kxDemoColorFilterKey k;
           k.startFrame = f;
           k.kind = 1;
           k.center[0] = static_cast<float>(f) / 10.0f;
           k.row = kxDemoColorFilterState::kOn2;
           t.AddParamKey(k);
         }
         RunAt(t, 0);
         t.NextKey();
         RunAt(t, 50);
         EXPECT_NEAR(Screen0().radialFilters[0].center[0], 0.3f, 1e-6f);
         return t.keyIndex;
       }},
      {"fog",
       [] {
         kxDemoFogState t;
         for (int32_t f : {1, 2, 3}) {
           kxDemoFogKey k;
           k.startFrame = f;
           k.color = zokxColor(static_cast<float>(f) / 10.0f, 0.0f, 0.0f, 1.0f);
           k.row = kxDemoFogState::kReset;
           t.AddParamKey(k);
         }
         t.NextKey();
         RunAt(t, 50);
         EXPECT_NEAR(Screen0().fog.color[0], 0.3f, 1e-6f);
         return t.keyIndex;
       }},
      {"shadow",
       [] {
         kxDemoShadowState t;
         for (int32_t f : {1, 2, 3}) {
           kxDemoShadowKey k;
           k.startFrame = f;
           k.color = zokxColor(static_cast<float>(f) / 10.0f, 0.0f, 0.0f, 1.0f);
           k.row = kxDemoShadowState::kReset;
           t.AddParamKey(k);
         }
         t.NextKey();
         RunAt(t, 50);
         EXPECT_NEAR(Screen0().shadow.vector[0], 0.3f, 1e-6f);
         return t.keyIndex;
       }},
      {"colour paraffin",
       [] {
         kxDemoColorParaffinState t;
         for (int32_t f : {1, 2, 3}) {
           kxDemoColorParaffinKey k;
           k.startFrame = f;
           k.row = kxDemoColorParaffinState::kReset;
           t.AddParamKey(k);
         }
         t.NextKey();
         RunAt(t, 50);
         return t.keyIndex;
       }},
      {"glare",
       [] {
         kxDemoGlareState t;
         for (int32_t f : {1, 2, 3}) t.AddParamKey(GlareKey(f, static_cast<float>(f), kxDemoGlareState::kReset));
         t.NextKey();
         RunAt(t, 50);
         EXPECT_EQ(Screen0().glare.c, 3.0f);
         return t.keyIndex;
       }},
      {"soft focus",
       [] {
         kxDemoSoftFocusState t;
         for (int32_t f : {1, 2, 3})
           t.AddParamKey(SoftKey(f, 0, static_cast<float>(f) / 10.0f, kxDemoSoftFocusState::kReset));
         t.NextKey();
         RunAt(t, 50);
         EXPECT_NEAR(Screen0().softFocus.value, 0.3f, 1e-6f);
         return t.keyIndex;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.run(), 3);
  }
}

}  // namespace
