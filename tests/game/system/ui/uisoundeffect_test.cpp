// The sound-effect lettering instance over a generated lettering layout:
// distance scaling, the safe-area clamp, the fixed end of definition 3512,
// the sound switch, real time stepping and the hold.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "cmn/kxgame.h"
#include "kernelmanagers.h"
#include "kxframework.h"
#include "sound/kxsndsys.h"
#include "system/ui/kxuisoundeffect.h"
#include "tgbinloadsystem.h"
#include "ui/kxuianm.h"
#include "ui/kxuimanager.h"
#include "ui/kxuiresourcemanager.h"
#include "uifilebuilder.h"

namespace {

constexpr const char* kFile = "data/ui/duel/gion/gion.tgbin";
// The lettering: 100 x 40 around its origin, 12000 units long.
constexpr float kHalfWidth = 50.0f;

class PositionSound : public kxSndSys {
 public:
  bool IsBgmPlaying(int32_t) const override { return false; }
  void StopBgm(int32_t) override {}
  void StopMainBgm() override {}
  float GetVolumeFactor() const override { return 1.0f; }
  int32_t GetRunningFlag() const override { return 1; }
  int32_t GetVoiceCueLength(const char*) const override { return 0; }
  void PlayAt(int32_t id, const zokxVector3&) override { played.push_back(id); }
  std::vector<int32_t> played;
};

class UiSoundEffectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::InstallKernelManagers();
    testsupport::UiFileBuilder b(kFile);
    const testsupport::UiFileBuilder::Box box{{-kHalfWidth, -20, 0}, {kHalfWidth, 20, 0}, 0xF0F0F0FFu};
    const uint32_t clump = b.AddClump("gion_test", {{"root"}}, &box, 0);
    b.AddAnm("gion_test", {clump}, 12000, false);
    ASSERT_TRUE(sys_.Write(kFile, b.Write()));
    kxFramework::Get().uiManager = &manager_;
    kxGame::Get().owned.uiObjectList = &list_;
    kxFramework::Get().uiResources->RequestLoad(kFile, nullptr);
    ASSERT_EQ(testsupport::TgbinLoadSystem::WaitDone(kFile), 2u);
    kxSndSys::SetInstance(&sound_);
  }
  void TearDown() override {
    kxSndSys::SetInstance(nullptr);
    list_.Clear();
    kxGame::Get().owned.uiObjectList = nullptr;
    kxFramework::Get().uiManager = nullptr;
    kxFramework::Get().timeScale = 1.0f;
    testsupport::RemoveKernelManagers();
    testsupport::TgbinLoadSystem::WaitIdle();
  }
  static kxUiSoundEffectEntry Entry(uint32_t id) {
    kxUiSoundEffectEntry e;
    e.id = id;
    e.name = "GION_TEST";
    e.file = kFile;
    e.node = "gion_test";
    e.maxScale = -1.0f;
    return e;
  }

  testsupport::TgbinLoadSystem sys_;
  kxUiManager manager_;
  kxUiObjectList list_;
  PositionSound sound_;
};

TEST_F(UiSoundEffectTest, DistanceFromTheCameraShrinksTheLetteringToAQuarter) {
  struct Case {
    float x, y, z;
    float factor;
  } const cases[] = {
      {0, 0, 0, 1.0f},
      {900, 0, 0, 1.0f},
      {0, 900, 5000, 1.0f},  // height does not count
      {1350, 0, 0, 1.0f - 0.75f * std::pow(0.5f, 5.0f / 6.0f)},
      {1800, 0, 0, 0.25f},
      {0, -2500, 0, 0.25f},
  };
  const zokxVector3 camera(0, 0, 300);
  for (const Case& c : cases)
    EXPECT_NEAR(kxUiSoundEffect::DistanceFactor(camera, zokxVector3(c.x, c.y, c.z)), c.factor, 1e-5f)
        << c.x << " " << c.y;
}

TEST_F(UiSoundEffectTest, TheClampKeepsALetteringInsideTheSafeArea) {
  struct Case {
    const char* name;
    float x, y, scale;
    uint32_t clamp;
    float expectX, expectY;
  } const cases[] = {
      {"left edge", 0, 360, 1.0f, 1, 64 + kHalfWidth, 360},
      {"left edge at twice the size", 0, 360, 2.0f, 1, 64 + 2 * kHalfWidth, 360},
      {"bottom right corner", 1280, 720, 1.0f, 1, 1216 - kHalfWidth, 684 - 20},
      {"inside", 640, 360, 1.0f, 1, 640, 360},
      {"left edge without the clamp", 0, 360, 1.0f, 0, 0, 360},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kxUiSoundEffectEntry entry = Entry(7);
    entry.keepOnScreen = c.clamp;
    kxUiSoundEffectParam param;
    // No game screen projects the world position: the lettering stands at
    // the offset.
    param.offset[0] = c.x;
    param.offset[1] = c.y;
    param.scale = c.scale;
    kxUiSoundEffect lettering;
    ASSERT_EQ(lettering.Setup(entry, param), 1);
    lettering.Draw();
    EXPECT_NEAR(lettering.GetPosition().x, c.expectX, 1e-3f);
    EXPECT_NEAR(lettering.GetPosition().y, c.expectY, 1e-3f);
  }
}

TEST_F(UiSoundEffectTest, Definition3512EndsAt8600) {
  for (uint32_t id : {3512u, 77u}) {
    SCOPED_TRACE(id);
    kxUiSoundEffect lettering;
    ASSERT_EQ(lettering.Setup(Entry(id), kxUiSoundEffectParam{}), 1);
    lettering.GetElement()->SetTime(8599);
    EXPECT_FALSE(lettering.IsFinished());
    lettering.GetElement()->SetTime(8600);
    EXPECT_EQ(lettering.IsFinished(), id == 3512u);
    lettering.GetElement()->SetTime(12000);
    EXPECT_TRUE(lettering.IsFinished());
  }
  EXPECT_EQ(kxUiSoundEffect::HoldTimeOf(3512, 12000), 8600);
  EXPECT_EQ(kxUiSoundEffect::HoldTimeOf(9, 12000), 11900);
  EXPECT_EQ(kxUiSoundEffect::HoldTimeOf(10005, 12000), 11500);
  EXPECT_EQ(kxUiSoundEffect::HoldTimeOf(4, 12000), 7200);
}

TEST_F(UiSoundEffectTest, TheSoundPlaysAtTheStartOnlyWithTheSoundFlag) {
  for (uint32_t playSound : {1u, 0u}) {
    SCOPED_TRACE(playSound);
    sound_.played.clear();
    kxUiSoundEffectEntry entry = Entry(8);
    entry.soundId = 55;
    kxUiSoundEffectParam param;
    param.playSound = playSound;
    kxUiSoundEffect lettering;
    ASSERT_EQ(lettering.Setup(entry, param), 1);
    for (int32_t frame = 0; frame < 5; ++frame) lettering.Ctrl();
    EXPECT_EQ(sound_.played, playSound != 0 ? std::vector<int32_t>{55} : std::vector<int32_t>{});
  }
}

TEST_F(UiSoundEffectTest, SpeedZeroAdvancesUnderAStoppedGameClock) {
  kxFramework::Get().timeScale = 0.0f;
  for (float speed : {0.0f, 1.0f}) {
    SCOPED_TRACE(speed);
    kxUiSoundEffectEntry entry = Entry(speed == 0.0f ? 11 : 12);
    entry.speed = speed;
    kxUiSoundEffect lettering;
    ASSERT_EQ(lettering.Setup(entry, kxUiSoundEffectParam{}), 1);
    for (int32_t frame = 0; frame < 10; ++frame) lettering.Ctrl();
    if (speed == 0.0f) {
      EXPECT_GT(lettering.GetElement()->GetTime(), 0);
    } else {
      EXPECT_EQ(lettering.GetElement()->GetTime(), 0);
    }
  }
}

TEST_F(UiSoundEffectTest, TheHoldStopsTheLetteringAtItsHoldTime) {
  kxUiSoundEffectParam param;
  param.holdAtEnd = 1;
  kxUiSoundEffect lettering;
  ASSERT_EQ(lettering.Setup(Entry(4), param), 1);
  for (int32_t frame = 0; frame < 400; ++frame) lettering.Ctrl();
  EXPECT_EQ(lettering.GetElement()->playState, kxUiAnm::kHeld);
  EXPECT_GE(lettering.GetElement()->GetTime(), 7200);
  EXPECT_LT(lettering.GetElement()->GetTime(), 7300);
  EXPECT_FALSE(lettering.IsFinished());
}

}  // namespace
