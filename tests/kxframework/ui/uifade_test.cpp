// The full-screen fade: cover and uncover timing at the frame rate, the
// plate's visibility and the hold while the frame is blocked.
#include <gtest/gtest.h>

#include "kxframework.h"
#include "kxtaskmanager.h"
#include "ui/kxuifade.h"
#include "ui/kxuimanager.h"
#include "ui/kxuisprite.h"
#include "zokxsystem.h"

namespace {

class UiFadeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    system_ = zokxSystem::Create();
    kxFramework::Get().uiManager = &manager_;
  }
  void TearDown() override {
    kxFramework::Get().uiManager = nullptr;
    zokxSystem::Destroy();
  }
  // Updates until the fade is done; the count, or -1 after 1000 updates.
  static int UpdatesUntilDone(kxUiFade& fade) {
    for (int n = 1; n <= 1000; ++n) {
      fade.Update();
      if (fade.direction == 0) return n;
    }
    return -1;
  }
  zokxSystem* system_ = nullptr;
  kxUiManager manager_;
};

TEST_F(UiFadeTest, DefaultFadesTakeHalfASecondAtEveryFrameRate) {
  struct Case {
    uint32_t frameRate;
    uint32_t defaultDuration, duration15, duration60;
    int updates;
  };
  // Frames are counted in whole frames at 60 a second, then converted: 15
  // frames at 30 a second are 7 frames.
  for (const Case& c : {Case{60, 1500, 750, 3000, 30}, Case{30, 1500, 700, 3000, 15}, Case{20, 1500, 750, 3000, 10}}) {
    SCOPED_TRACE(c.frameRate);
    system_->SetFrameRate(c.frameRate);
    kxUiFade fade;
    fade.Init();
    EXPECT_EQ(fade.defaultDuration, c.defaultDuration);
    EXPECT_EQ(kxUiFade::GetDefaultDuration15(), c.duration15);
    EXPECT_EQ(kxUiFade::GetDefaultDuration60(), c.duration60);
    fade.FadeOutDefault();
    EXPECT_EQ(fade.plate->visible, 1);
    EXPECT_FALSE(fade.IsDone());
    EXPECT_EQ(UpdatesUntilDone(fade), c.updates);
    EXPECT_TRUE(fade.IsCovered());
    EXPECT_EQ(fade.plate->visible, 1);  // a covered screen keeps its plate
    EXPECT_FLOAT_EQ(fade.plate->colour.a, 1.0f);
    fade.FadeInDefault();
    EXPECT_TRUE(fade.IsFading());
    // Falling by the rounded step may leave a sliver for one more update.
    const int updates = UpdatesUntilDone(fade);
    EXPECT_GE(updates, c.updates);
    EXPECT_LE(updates, c.updates + 1);
    EXPECT_TRUE(fade.IsClear());
    EXPECT_EQ(fade.plate->visible, 0);  // hidden after an uncover
  }
}

TEST_F(UiFadeTest, RequestsRestartFromTheirOwnStartAndResetStops) {
  system_->SetFrameRate(60);
  kxUiFade fade;
  fade.Init();
  fade.FadeOut(0);  // a zero duration completes on the next update
  EXPECT_EQ(fade.step, 1.0f);
  EXPECT_EQ(UpdatesUntilDone(fade), 1);
  fade.FadeOut(3000);
  for (int i = 0; i < 10; ++i) fade.Update();
  EXPECT_NEAR(fade.opacity, 10.0f / 60.0f, 1e-5f);
  fade.FadeIn(3000);  // jumps to 1 and uncovers from there
  EXPECT_EQ(fade.opacity, 1.0f);
  fade.Update();
  EXPECT_NEAR(fade.opacity, 59.0f / 60.0f, 1e-5f);
  fade.Reset();
  EXPECT_TRUE(fade.IsDone());
  EXPECT_EQ(fade.plate->visible, 0);
  fade.plate->drawRequested = 0;
  fade.RequestDraw();  // inactive after a reset
  EXPECT_EQ(fade.plate->drawRequested, 0);
  fade.FadeInDefault();
  fade.RequestDraw();
  EXPECT_EQ(fade.plate->drawRequested, 1);
}

TEST_F(UiFadeTest, HoldsWhileBlockedOnlyWhenAsked) {
  system_->SetFrameRate(60);
  kxTaskManager tasks;
  kxFramework::Get().taskManager = &tasks;
  kxUiFade fade;
  fade.Init();
  fade.FadeOut(3000);
  tasks.PushBlockMask(1);
  fade.Update();
  EXPECT_GT(fade.opacity, 0.0f);  // the fade goes on during a pause
  const float before = fade.opacity;
  fade.SetHoldWhileBlocked(1);
  fade.Update();
  EXPECT_EQ(fade.opacity, before);
  tasks.PopBlockMask();
  fade.Update();
  EXPECT_GT(fade.opacity, before);
  kxFramework::Get().taskManager = nullptr;
}

}  // namespace
