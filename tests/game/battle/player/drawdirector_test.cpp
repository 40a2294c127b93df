// The fighter's body looks: which layer sets the look kind and blend, the
// crisis colour, the four switching events, the layers' fades and the
// timers' lengths at the engine's frame rate.
#include <gtest/gtest.h>

#include "battle/player/kxplayer.h"
#include "battle/player/kxplayerdrawdirector.h"
#include "duelframe.h"
#include "effects/zokxdrawenv.h"
#include "kxeventmanager.h"
#include "kxframework.h"

namespace {

using Director = kxPlayerDrawDirector;

class CrisisFighter : public kxPlayer {
 public:
  bool IsCrisis() const override { return crisisKind != 0; }
  int32_t GetCrisisKind() const override { return crisisKind; }
  int32_t crisisKind = 0;  // 0: not in crisis
};

// What one Draw pushed on the thread's draw environment.
struct Pushed {
  int32_t out = 0;
  const kxDrawShaderParam* shader = nullptr;
  const kxDrawColorParam* color = nullptr;
};

class DrawDirectorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    zokxDrawEnv::SetCurrent(&env_);
    defaultShader_ = env_.GetParam(2);
    defaultColor_ = env_.GetParam(14);
  }
  void TearDown() override { zokxDrawEnv::SetCurrent(nullptr); }

  Pushed Draw(Director& director) {
    Pushed p;
    env_.PushScope();
    director.Draw(&p.out);
    if (env_.GetParam(2) != defaultShader_) p.shader = static_cast<const kxDrawShaderParam*>(env_.GetParam(2));
    if (env_.GetParam(14) != defaultColor_) p.color = static_cast<const kxDrawColorParam*>(env_.GetParam(14));
    // Copy what matters before the scope hands the slots back.
    if (p.shader != nullptr) shader_ = *p.shader, p.shader = &shader_;
    if (p.color != nullptr) {
      for (int32_t i = 0; i < 4; ++i) color_.colors[0][i] = p.color->colors[0][i];
      p.color = &color_;
    }
    env_.PopScope();
    return p;
  }
  static void Send(const char* name) { kxFramework::Get().eventManager->Send(kxEventNameHash(name), -1); }

  testsupport::DuelFrame frame_;
  zokxDrawEnv env_;
  void* defaultShader_ = nullptr;
  void* defaultColor_ = nullptr;
  kxDrawShaderParam shader_;
  kxDrawColorParam color_;
  CrisisFighter fighter_;
};

// A fighter whose body draw notes what the draw environment holds right
// after the draw director's layers, where the body's model draws.
class LookingFighter : public kxPlayer {
 public:
  void DrawDirectorLayers() override {
    kxPlayer::DrawDirectorLayers();
    if (zokxDrawEnv* env = zokxDrawEnv::GetCurrent()) {
      shaderDuringDraw = env->GetParam(2);
      if (shaderDuringDraw != nullptr) shaderKind = static_cast<const kxDrawShaderParam*>(shaderDuringDraw)->values[0];
    }
  }
  void* shaderDuringDraw = nullptr;
  float shaderKind = -1.0f;
};

// The fighter's body draw runs its draw director: a hit look's shader
// record holds while the body draws and the slot is back to what it was
// once the body is drawn, so the next character does not inherit it.
TEST_F(DrawDirectorTest, TheBodyDrawPushesTheLooksForTheBodyOnly) {
  LookingFighter f;
  f.SetSide(0);
  f.SetupPlayer();
  f.SetPresent(1);
  ASSERT_NE(f.GetDrawDirector(), nullptr);
  f.GetDrawDirector()->BeginHitLook(3);
  f.DrawBody();
  ASSERT_NE(f.shaderDuringDraw, defaultShader_) << "the look is pushed for the body";
  EXPECT_EQ(f.shaderKind, 3.0f);
  EXPECT_EQ(env_.GetParam(2), defaultShader_) << "and undone after it";
  EXPECT_EQ(env_.GetParam(14), defaultColor_);
  // A fighter that is not on the field draws no looks.
  f.shaderDuringDraw = nullptr;
  f.SetPresent(0);
  f.DrawBody();
  EXPECT_EQ(f.shaderDuringDraw, nullptr);
}

TEST_F(DrawDirectorTest, AnIdleFighterPushesNothing) {
  Director director(&fighter_);
  director.Update();
  const Pushed p = Draw(director);
  EXPECT_EQ(p.out, 0);
  EXPECT_EQ(p.shader, nullptr);
  EXPECT_EQ(p.color, nullptr);
}

TEST_F(DrawDirectorTest, TheSecondHitLookWinsUnlessBothShareAKind) {
  struct Case {
    const char* name;
    int32_t hitKind, subKind;
    bool fadeSub;  // else the first look fades
    bool larger;   // the blend is the larger value (else the second look's)
  };
  const Case cases[] = {
      {"equal kinds, second fading: the larger (the first's 1.0)", 3, 3, true, true},
      {"equal kinds, first fading: the larger (the second's 1.0)", 1, 1, false, true},
      {"kinds 0 and 3: the second's value alone", 0, 3, true, false},
  };
  for (const Case& c : cases) {
    Director director(&fighter_);
    director.BeginHitLook(c.hitKind);
    director.BeginSubHitLook(c.subKind);
    c.fadeSub ? director.EndSubHitLook() : director.EndHitLook();
    for (int32_t i = 0; i < 4; ++i) director.Update();
    const float faded = c.fadeSub ? director.GetSubHitLook().value : director.GetHitLook().value;
    ASSERT_GT(faded, 0.0f) << c.name;
    ASSERT_LT(faded, 1.0f) << c.name;
    const Pushed p = Draw(director);
    ASSERT_NE(p.shader, nullptr) << c.name;
    EXPECT_EQ(p.out, 1) << c.name;
    EXPECT_EQ(p.shader->values[0], static_cast<float>(c.subKind)) << c.name;
    EXPECT_FLOAT_EQ(p.shader->values[1], c.larger ? 1.0f : faded) << c.name;
    EXPECT_EQ(p.shader->values[2], 0.0f) << c.name;
  }
}

TEST_F(DrawDirectorTest, ShaderOffLeavesOnlyTheMotionEventLook) {
  Director director(&fighter_);
  fighter_.crisisKind = 1;
  director.BeginHitLook(3);
  director.BeginMotionEventLook(2);
  Send("BeginShaderOffDirection");
  Pushed p = Draw(director);
  EXPECT_EQ(p.out, 0) << "the hit look and the crisis colour are off, the motion look is not enabled";
  EXPECT_EQ(p.color, nullptr);

  Send("EnableMotionEventShader");
  p = Draw(director);
  ASSERT_NE(p.shader, nullptr);
  EXPECT_EQ(p.shader->values[0], 2.0f);
  EXPECT_EQ(p.shader->values[1], 1.0f);
  EXPECT_EQ(p.shader->values[2], 0.0f) << "no crisis intensity while the shader is off";
  EXPECT_EQ(p.color, nullptr);

  Send("EndShaderOffDirection");
  Send("DisableMotionEventShader");
  p = Draw(director);
  ASSERT_NE(p.shader, nullptr);
  EXPECT_EQ(p.shader->values[0], 3.0f) << "the hit look is back";
  ASSERT_NE(p.color, nullptr) << "and the crisis colour";
  EXPECT_EQ(p.color->colors[0][0], 1.0f);
  EXPECT_EQ(p.color->colors[0][1], 0.0f);
}

TEST_F(DrawDirectorTest, CrisisColoursByKind) {
  struct Case {
    int32_t kind;
    bool pushed;
    float color[4];
  };
  const Case cases[] = {
      {1, true, {1.0f, 0.0f, 0.0f, 0.0f}}, {2, true, {1.0f, 0.8f, 0.0f, 0.0f}}, {3, false, {}},
      {4, true, {0.0f, 0.5f, 1.0f, 0.0f}}, {5, true, {1.0f, 1.0f, 0.0f, 0.0f}},
  };
  for (const Case& c : cases) {
    Director director(&fighter_);
    fighter_.crisisKind = c.kind;
    const Pushed p = Draw(director);
    EXPECT_EQ(p.color != nullptr, c.pushed) << "kind " << c.kind;
    EXPECT_EQ(p.out, c.pushed ? 1 : 0) << "kind " << c.kind;
    if (!c.pushed || p.color == nullptr || p.shader == nullptr) continue;
    for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(p.color->colors[0][i], c.color[i]) << "kind " << c.kind;
    // The pulse starts at 0.3.
    EXPECT_FLOAT_EQ(p.shader->values[2], 0.3f) << "kind " << c.kind;
    EXPECT_EQ(p.shader->values[0], 0.0f);
  }
}

TEST_F(DrawDirectorTest, OnlyALayerThatIsOnOrPulsingFades) {
  Director director(&fighter_);
  // Off: no fade.
  director.EndHitLook();
  director.EndMotionEventLook();
  EXPECT_EQ(director.GetHitLook().state, Director::kOff);
  EXPECT_EQ(director.GetMotionEventLook().state, Director::kOff);
  // Fading: a second End does not restart the fade.
  director.BeginSubHitLook(2);
  director.EndSubHitLook();
  for (int32_t i = 0; i < 3; ++i) director.Update();
  const float fading = director.GetSubHitLook().value;
  director.EndSubHitLook();
  EXPECT_EQ(director.GetSubHitLook().state, Director::kFading);
  EXPECT_EQ(director.GetSubHitLook().value, fading);
  // A Begin during the fade restarts the layer at full value.
  director.BeginSubHitLook(2);
  EXPECT_EQ(director.GetSubHitLook().state, Director::kOn);
  EXPECT_EQ(director.GetSubHitLook().value, 1.0f);
  // The snails layer pulses, fades and stays at fading with 0.
  director.BeginSnailsLook();
  EXPECT_EQ(director.GetSnailsLook().state, Director::kPulsing);
  director.EndHitLook();
  for (int32_t i = 0; i < 20; ++i) director.Update();
  EXPECT_EQ(director.GetSnailsLook().state, Director::kFading);
  EXPECT_EQ(director.GetSnailsLook().value, 0.0f);
}

// At 60 frames per second the lengths are 60 (crisis pulse), 30 (snails
// pulse) and 10 (Begin and fade); at 30 half of that. A looping timer's
// cycle is one longer than its length.
TEST(DrawDirectorRate, TimerLengthsFollowTheFrameRate) {
  for (uint32_t rate : {60u, 30u}) {
    testsupport::DuelFrame frame(rate);
    CrisisFighter fighter;
    fighter.crisisKind = 1;
    const int32_t fade = rate == 60 ? 10 : 5;
    const int32_t snails = rate == 60 ? 30 : 15;
    Director director(&fighter);
    director.BeginHitLook(1);
    director.EndHitLook();
    for (int32_t i = 0; i < fade - 1; ++i) director.Update();
    EXPECT_EQ(director.GetHitLook().state, Director::kFading) << rate;
    director.Update();
    EXPECT_EQ(director.GetHitLook().state, Director::kOff) << rate;

    // The snails pulse is above its start until its last count and back at
    // 0.3 on it.
    Director snailsDirector(&fighter);
    snailsDirector.BeginSnailsLook();
    for (int32_t i = 0; i < snails - 1; ++i) snailsDirector.Update();
    EXPECT_GT(snailsDirector.GetSnailsLook().value, 0.3001f) << rate;
    snailsDirector.Update();
    EXPECT_FLOAT_EQ(snailsDirector.GetSnailsLook().value, 0.3f) << rate;

    // The crisis pulse peaks (1.0) halfway through its length.
    zokxDrawEnv env;
    zokxDrawEnv::SetCurrent(&env);
    Director crisis(&fighter);
    for (int32_t i = 0; i < (rate == 60 ? 30 : 15); ++i) crisis.Update();
    int32_t out = 0;
    crisis.Draw(&out);
    ASSERT_EQ(out, 1) << rate;
    EXPECT_FLOAT_EQ(static_cast<const kxDrawShaderParam*>(env.GetParam(2))->values[2], 1.0f) << rate;
    zokxDrawEnv::SetCurrent(nullptr);
  }
}

}  // namespace
