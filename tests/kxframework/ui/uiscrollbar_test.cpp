// The scroll bar over the generated common widget file: knob length and
// travel, range hiding, clamping, node fits and the arrows blinking in step.
#include <gtest/gtest.h>

#include "cmnwidgetbuilder.h"
#include "kxframework.h"
#include "model/zokxtransformnode.h"
#include "tgbinloadsystem.h"
#include "ui/kxuianm.h"
#include "ui/kxuiclump.h"
#include "ui/kxuimanager.h"
#include "ui/kxuiresourcemanager.h"
#include "ui/kxuiscrollbar.h"
#include "ui/kxuistretchframe.h"
#include "uifilebuilder.h"

namespace {

constexpr const char* kLayoutFile = "data/ui/layout.tgbin";

class UiScrollBarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const testsupport::GameDataFile& file : testsupport::BuildCommonWidgetFiles({}, {}))
      ASSERT_TRUE(sys_.Write(file.path, file.bytes));
    // A layout element with two nodes 150 apart.
    testsupport::UiFileBuilder layout(kLayoutFile);
    layout.AddClump("list", {{"root"}, {"top", 0, {300, 100, 2}}, {"bottom", 0, {300, 250, 2}}});
    ASSERT_TRUE(sys_.Write(kLayoutFile, layout.Write()));
    resources_.Init();
    kxFramework::Get().uiResources = &resources_;
    kxFramework::Get().uiManager = &manager_;
    for (const char* path : {kxUiScrollBar::kFile, kLayoutFile}) {
      resources_.RequestLoad(path, nullptr);
      ASSERT_EQ(testsupport::TgbinLoadSystem::WaitDone(path), 2u) << path;
    }
    bar_.Setup();
  }
  void TearDown() override {
    bar_.Release();
    kxFramework::Get().uiManager = nullptr;
    kxFramework::Get().uiResources = nullptr;
  }
  static float Y(const kxUiClump* element) { return element->GetMatrix().m[1][3]; }
  static float Y(const kxUiAnm* element) { return element->GetMatrix().m[1][3]; }

  testsupport::TgbinLoadSystem sys_;
  kxUiResourceManager resources_;
  kxUiManager manager_;
  kxUiScrollBar bar_;
};

TEST_F(UiScrollBarTest, KnobShowsTheVisibleShareAndTravels) {
  ASSERT_NE(bar_.knobFrame, nullptr);
  EXPECT_FLOAT_EQ(bar_.knobFrame->headSize + bar_.knobFrame->centerSize + bar_.knobFrame->tailSize, 30.0f);
  bar_.SetLength(200);
  bar_.SetRange(10, 4, true);
  EXPECT_FLOAT_EQ(bar_.GetKnobLength(), 80.0f);
  EXPECT_FLOAT_EQ(Y(bar_.knob), -60.0f);
  bar_.SetPosition(6);
  EXPECT_FLOAT_EQ(Y(bar_.knob), 60.0f);
  // The knob's centre stretches to 80 less its two ends; the bar's to 200.
  EXPECT_FLOAT_EQ(bar_.knob->FindNode(zokxChunkKey::Make("xcmn_scrollbar00_knob00_center"))->local.m[1][1], 6.0f);
  EXPECT_FLOAT_EQ(bar_.bar->FindNode(zokxChunkKey::Make("xcmn_scrollbar00_bar00_center"))->local.m[1][1], 2.0f);
  // Arrows sit beyond the bar's ends.
  EXPECT_FLOAT_EQ(Y(bar_.startArrow), -108.0f);
  EXPECT_FLOAT_EQ(Y(bar_.endArrow), 108.0f);

  bar_.SetPosition(-5);
  EXPECT_EQ(bar_.position, 0.0f);
  bar_.SetPosition(100);
  EXPECT_EQ(bar_.position, 6.0f);

  // A short list keeps the knob at its shortest.
  bar_.SetRange(100, 4, true);
  EXPECT_FLOAT_EQ(bar_.GetKnobLength(), 30.0f);
  // Moving the base moves bar and knob together.
  bar_.SetBasePosition(500, 300, 0);
  EXPECT_FLOAT_EQ(Y(bar_.bar), 300.0f);
  EXPECT_FLOAT_EQ(Y(bar_.startArrow), 300.0f - 108.0f);
}

TEST_F(UiScrollBarTest, EverythingFittingHidesTheBarOnRequest) {
  bar_.SetLength(200);
  bar_.SetRange(3, 5, true);
  for (kxUiObject* e : {static_cast<kxUiObject*>(bar_.bar), static_cast<kxUiObject*>(bar_.knob),
                        static_cast<kxUiObject*>(bar_.startArrow), static_cast<kxUiObject*>(bar_.endArrow)})
    EXPECT_EQ(e->visible, 0);
  EXPECT_TRUE(bar_.IsAllVisible());
  bar_.SetRange(3, 5, false);
  EXPECT_EQ(bar_.knob->visible, 1);
  EXPECT_EQ(bar_.endArrow->visible, 1);
  EXPECT_FLOAT_EQ(bar_.GetKnobLength(), 200.0f);
}

TEST_F(UiScrollBarTest, FitsBetweenTwoNodes) {
  kxUiClump list(1);
  ASSERT_EQ(list.Load(kLayoutFile, "list"), 1);
  list.CtrlIfActive();
  bar_.SetRange(10, 4, true);
  bar_.AttachToNodes(&list, "top", "bottom", 0, 1);
  EXPECT_FLOAT_EQ(bar_.length, 150.0f);
  const zokxVector3 base = bar_.baseMatrix.GetTranslation();
  EXPECT_FLOAT_EQ(base.x, 300.0f);
  EXPECT_FLOAT_EQ(base.y, 175.0f);
  EXPECT_FLOAT_EQ(base.z, 2.0f);
  // Missing nodes leave the bar where it was.
  bar_.AttachToNodes(&list, "top", "nothing", 3, 0);
  EXPECT_FLOAT_EQ(bar_.length, 150.0f);
}

TEST_F(UiScrollBarTest, ArrowsRestartInStep) {
  bar_.SetLength(200);
  bar_.SetRange(10, 4, true);
  bar_.Ctrl();
  // At the top only the arrow toward the end runs.
  EXPECT_EQ(bar_.startArrow->IsFinished(), 1);
  EXPECT_EQ(bar_.endArrow->IsFinished(), 0);

  bar_.SetPosition(3);
  int32_t before = bar_.endArrow->GetTime();
  int frames = 0;
  for (; frames < 400 && bar_.startArrow->IsFinished() != 0; ++frames) {
    before = bar_.endArrow->GetTime();
    bar_.Ctrl();
  }
  ASSERT_LT(frames, 400);
  EXPECT_GT(frames, 1);  // it waited for the running arrow to wrap
  EXPECT_EQ(bar_.startArrow->GetTime(), bar_.endArrow->GetTime());
  EXPECT_LE(bar_.endArrow->GetTime(), before);

  // Back at the top the start arrow plays its loop out and stays still.
  bar_.SetPosition(0);
  for (int i = 0; i < 400; ++i) bar_.Ctrl();
  EXPECT_EQ(bar_.startArrow->IsFinished(), 1);
  EXPECT_EQ(bar_.endArrow->IsFinished(), 0);
}

// The generated key-help frame stretches along x, its head to the left.
TEST_F(UiScrollBarTest, GeneratedKeyHelpFrameStretchesAlongX) {
  kxUiClump frame(6);
  ASSERT_EQ(frame.Load(kxUiScrollBar::kFile, "xcmn_keyhelp00"), 1);
  kxUiStretchFrame stretch(kxUiScrollBar::kFile, "xcmn_keyhelp00", 0, kxUiStretchFrame::kHeadCenterTail);
  EXPECT_FLOAT_EQ(stretch.centerSize, testsupport::kKeyHelpFrameCentre);
  EXPECT_FLOAT_EQ(stretch.headSize, testsupport::kKeyHelpFrameEnd);
  stretch.Layout(&frame, 300, false);
  EXPECT_FLOAT_EQ(frame.FindNode(zokxChunkKey::Make("xcmn_keyhelp00_head"))->local.m[0][3], -58.0f - 100.0f);
  EXPECT_FLOAT_EQ(frame.FindNode(zokxChunkKey::Make("xcmn_keyhelp00_tail"))->local.m[0][3], 58.0f + 100.0f);
}

}  // namespace
