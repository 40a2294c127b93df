// The gimmick fade (fade in and out, blink, hold, its timer at the duel's
// slow-motion rate) and the area marker that holds one: its opacity reaches
// the decal's clump, a marker updated twice a frame fades at twice the rate,
// its area ignores the height, and a second load keeps the first animation.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "animation/zokxanm.h"
#include "battle/duelmanager/kxdueltimermanager.h"
#include "model/zokxclump.h"
#include "stagefixture.h"
#include "std/zokxvector.h"
#include "system/stage/gimmick/kxstagegimmickareamarker.h"
#include "system/stage/gimmick/kxstagegimmickfade.h"

namespace {

constexpr const char* kFile = "data/stage/marker.tgbin";

class GimmickFade : public stagetest::StageFixture {
 protected:
  void TearDown() override {
    kxDuelSpeedRate = 1.0f;
    StageFixture::TearDown();
  }
  // Values after each of n updates.
  static std::vector<float> Run(kxStageGimmickFade& fade, int n) {
    std::vector<float> values;
    for (int i = 0; i < n; ++i) {
      fade.Update();
      values.push_back(fade.value);
    }
    return values;
  }
};

TEST_F(GimmickFade, ABlinkFromTheLowerBoundStaysThereOnceThenRisesAndFalls) {
  kxStageGimmickFade fade;
  fade.StartBlink(0.0f, 0.1f, -1);
  const std::vector<float> v = Run(fade, 13);
  const float expected[] = {0.0f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 1.0f, 0.9f, 0.8f};
  for (size_t i = 0; i < v.size(); ++i) EXPECT_NEAR(v[i], expected[i], 1e-5f) << i;
}

TEST_F(GimmickFade, FadesTakeTheirDurationAtTheRunningRate) {
  struct Case {
    const char* name;
    uint32_t rate;
    bool in;
    int32_t duration;
    int updatesToEnd;  // updates until full (in) or ended (out)
  } cases[] = {
      {"in over 30 frames at 60 fps", 60, true, 30, 60},
      {"in over 30 frames at 30 fps", 30, true, 30, 30},
      {"in shorter than an update takes one", 15, true, 1, 1},
      {"out over 8 frames at 60 fps, ending below 0", 60, false, 8, 17},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    system_->SetFrameRate(c.rate);
    kxStageGimmickFade fade;
    fade.Hold(c.in ? 0.0f : 1.0f);
    if (c.in)
      fade.FadeIn(c.duration);
    else
      fade.FadeOut(c.duration);
    int ended = 0, updates = 0;
    while (updates < 1000 && (c.in ? fade.value < 1.0f : ended == 0)) {
      ended = fade.Update();
      ++updates;
    }
    EXPECT_EQ(updates, c.updatesToEnd);
    if (!c.in) {
      // An ended fade is back in its initial state.
      EXPECT_EQ(fade.mode, kxStageGimmickFade::kBlink);
      EXPECT_EQ(fade.step, 0.0f);
    }
  }
}

TEST_F(GimmickFade, ZeroDurationsChangeNothingAndTheTimerRunsAtTheSlowMotionRate) {
  kxStageGimmickFade fade;
  fade.StartBlink(0.5f, 0.25f, -1);
  const kxStageGimmickFade before = fade;
  fade.FadeOut(0);
  fade.FadeIn(0);
  EXPECT_EQ(fade.mode, before.mode);
  EXPECT_EQ(fade.value, before.value);
  EXPECT_EQ(fade.step, before.step);

  // Three frames of 1/30 s are six updates at 60 fps, twelve at half speed.
  for (float rate : {1.0f, 0.5f}) {
    SCOPED_TRACE(rate);
    kxDuelSpeedRate = rate;
    fade.StartBlink(0.5f, 0.0f, 3);
    int updates = 1;
    while (fade.Update() == 0 && updates < 100) ++updates;
    EXPECT_EQ(updates, rate == 1.0f ? 6 : 12);
    EXPECT_EQ(fade.value, 0.0f);
  }
}

class GimmickMarker : public stagetest::StageFixture {
 protected:
  void SetUp() override {
    StageFixture::SetUp();
    testsupport::StageContainerDesc d;
    d.markerName = "mk_a";
    testsupport::StageContainerDesc second;
    second.markerName = "mk_b";
    LoadFile(kFile, testsupport::BuildStageContainer(d));
    LoadFile("data/stage/marker_b.tgbin", testsupport::BuildStageContainer(second));
  }
  static float ClumpFade(const kxStageGimmickAreaMarker& marker) {
    zokxVector<zokxClump*> clumps;
    marker.anm.player->FindClumps(nullptr, &clumps, false);
    return clumps.empty() ? -1.0f : clumps[0]->fade.value;
  }
};

TEST_F(GimmickMarker, TwoUpdatesAFrameFadeInHalfTheTime) {
  kxStageGimmickAreaMarker marker;
  marker.Load(kFile, "mk_a");
  ASSERT_NE(marker.anm.player, nullptr);
  EXPECT_EQ(marker.anm.drawEnabled, 1);
  marker.HoldOpacity(0.0f);
  marker.FadeIn(30);
  // 29 frames of 1/60 s, two updates each: not yet full.
  for (int frame = 0; frame < 29; ++frame) {
    marker.Update();
    marker.Update();
  }
  EXPECT_LT(marker.fade.value, 1.0f);
  marker.Update();
  marker.Update();  // 0.5 s
  EXPECT_EQ(marker.fade.value, 1.0f);
  EXPECT_EQ(ClumpFade(marker), 1.0f);

  marker.HoldOpacity(0.25f);
  marker.Update();
  EXPECT_EQ(ClumpFade(marker), 0.25f);
}

TEST_F(GimmickMarker, ASecondLoadKeepsTheFirstAndShowRewindsToFullOpacity) {
  kxStageGimmickAreaMarker marker;
  marker.Load(kFile, "mk_a");
  zokxAnm* first = marker.anm.player;
  ASSERT_NE(first, nullptr);
  marker.Load("data/stage/marker_b.tgbin", "mk_b");
  EXPECT_EQ(marker.anm.player, first);
  for (int i = 0; i < 10; ++i) marker.Update();
  EXPECT_GT(marker.anm.GetFrame(), 0);
  marker.anm.drawEnabled = 0;
  marker.Show();
  EXPECT_EQ(marker.anm.drawEnabled, 1);
  EXPECT_EQ(marker.anm.GetFrame(), 0);
  EXPECT_EQ(marker.fade.mode, kxStageGimmickFade::kHold);
  EXPECT_EQ(marker.fade.value, 1.0f);

  kxStageGimmickAreaMarker missing;
  missing.Load(kFile, "no_such_marker");
  EXPECT_EQ(missing.anm.player, nullptr);
  missing.Show();
  missing.Update();
  missing.Draw();
}

TEST_F(GimmickMarker, TheAreaIsACircleAcrossTheFloorAtAnyHeight) {
  kxStageGimmickAreaMarker marker;
  marker.anm.scale = zokxVector3(7.0f, 1.0f, 1.0f);
  marker.SetPosition(zokxVector3(100.0f, 0.0f, 0.0f));
  marker.anm.rotation.m[1][3] = 50.0f;  // the rotation's translation adds to the place
  struct Case {
    float x, y, z;
    bool inside;
  } cases[] = {
      {800.0f, 50.0f, 0.0f, true},   {800.0f, 50.0f, 5000.0f, true}, {800.0f, 50.0f, -300.0f, true},
      {800.1f, 50.0f, 0.0f, false},  {100.0f, -650.0f, 0.0f, true},  {100.0f, -650.2f, 0.0f, false},
      {594.9f, 544.9f, 12.0f, true}, {100.0f, 50.0f, 0.0f, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(marker.Contains(zokxVector3(c.x, c.y, c.z)), c.inside) << c.x << ", " << c.y << ", " << c.z;
}

}  // namespace
