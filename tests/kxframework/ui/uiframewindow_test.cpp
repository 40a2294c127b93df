// The framed window and the select window over the generated window parts
// (nine 40 x 40 pieces, an opening animation of 750 units and a loop):
// sizing, text fitting, opening and closing through the animations, and the
// select window's layout, cancel and fallbacks.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "model/zokxtransformnode.h"
#include "ui/kxuianm.h"
#include "ui/kxuiclump.h"
#include "ui/kxuifont.h"
#include "ui/kxuiframewindow.h"
#include "ui/kxuikeyhelp.h"
#include "ui/kxuiscrollbar.h"
#include "ui/kxuiselectwindow.h"
#include "ui/kxuisprite.h"
#include "uiwidgetfixture.h"

namespace {

constexpr float kPiece = testsupport::kWindowPiece;

std::string LongText() {
  std::string text;
  while (text.size() < 160) text += "A message much wider than the screen ";
  return text;
}

template <class Window>
int StepUntil(Window& window, int32_t phase, int limit = 200) {
  int frames = 0;
  while (frames < limit && window.GetPhase() != phase) {
    window.Ctrl();
    ++frames;
  }
  return frames;
}

class UiFrameWindowTest : public testsupport::UiWidgetFixture {};

TEST_F(UiFrameWindowTest, SizeNeverGoesBelowTheCorners) {
  kxUiFrameWindow window;
  window.Setup();
  EXPECT_FLOAT_EQ(window.cornerWidth, kPiece);
  EXPECT_FLOAT_EQ(window.farCornerHeight, kPiece);
  EXPECT_FLOAT_EQ(window.centerWidth, kPiece);
  ASSERT_NE(window.windowClump, nullptr);
  window.SetSize(100, 50);
  EXPECT_FLOAT_EQ(window.size.x, 100.0f);
  EXPECT_FLOAT_EQ(window.size.y, 80.0f);
  auto node = [&](const char* suffix) {
    return window.windowClump->FindNode(zokxChunkKey::Make((std::string("xcmn_window00") + suffix).c_str()));
  };
  // Inner width 20: the centre column shrinks to half, the right column
  // moves 10 in; inner height 0: the middle row has no height.
  EXPECT_FLOAT_EQ(node("_up")->local.m[0][0], 0.5f);
  EXPECT_FLOAT_EQ(node("_rup")->local.m[0][3], -10.0f);
  EXPECT_FLOAT_EQ(node("_left")->local.m[1][1], 0.0f);
  EXPECT_FLOAT_EQ(node("_lup")->local.m[1][3], -20.0f);
  EXPECT_FLOAT_EQ(node("_center")->local.m[0][0], 0.5f);
  window.SetContentSize(200, 100);
  EXPECT_FLOAT_EQ(window.size.x, 280.0f);
  EXPECT_FLOAT_EQ(window.size.y, 180.0f);
  // Centred on the screen, the dimmer behind covering it.
  EXPECT_FLOAT_EQ(window.position.x, 640.0f);
  EXPECT_FLOAT_EQ(window.position.y, 360.0f);
  ASSERT_NE(window.dimmer, nullptr);
  EXPECT_FLOAT_EQ(window.dimmer->position.z, -109.5f);
  EXPECT_FLOAT_EQ(window.dimmer->size.x, 1280.0f);
  EXPECT_FLOAT_EQ(window.dimmer->colour.a, 0.6f);
  window.SetDimmer(0);
  EXPECT_EQ(window.dimmer, nullptr);
}

TEST_F(UiFrameWindowTest, WideTextWrapsAndTheWindowGrows) {
  kxUiFrameWindow window;
  window.Setup();
  window.SetText("Short", true);
  EXPECT_FLOAT_EQ(window.textWrapWidth, 0.0f);
  const float lineHeight = window.size.y - 2 * kPiece;
  EXPECT_GT(lineHeight, 0.0f);
  window.SetText(LongText().c_str(), true);
  EXPECT_FLOAT_EQ(window.textWrapWidth, 0.9f * 1280.0f);
  EXPECT_EQ(window.text->GetFitMode(), 2);
  EXPECT_FLOAT_EQ(window.size.x, 0.9f * 1280.0f + 2 * kPiece);
  EXPECT_FLOAT_EQ(window.size.y, window.text->GetWrappedHeight() + 2 * kPiece);
  EXPECT_GT(window.size.y - 2 * kPiece, 1.5f * lineHeight);
  // Without fitting the size stays.
  window.SetText("Short", false);
  EXPECT_FLOAT_EQ(window.size.x, 0.9f * 1280.0f + 2 * kPiece);
  EXPECT_EQ(window.text->GetFitMode(), 0);
}

TEST_F(UiFrameWindowTest, ClosingPlaysTheOpeningBackwards) {
  kxUiFrameWindow window;
  window.Setup();
  ASSERT_NE(window.inoutAnm, nullptr);
  ASSERT_NE(window.loopAnm, nullptr);
  // The opening animation's length in frames at 60 frames a second.
  EXPECT_EQ(window.inoutFrames, 60 * window.inoutAnm->GetEndTime() / 3000);
  EXPECT_GT(window.inoutFrames, 3);
  // Closed after set-up: no steps, nothing drawn.
  window.Ctrl();
  window.Draw();
  EXPECT_EQ(window.GetPhase(), kxUiTransition::kClosed);
  EXPECT_EQ(window.windowClump->drawRequested, 0);

  window.Open();
  const int opening = StepUntil(window, kxUiTransition::kOpened);
  EXPECT_GE(opening, window.inoutFrames);
  EXPECT_LE(opening, window.inoutFrames + 3);
  window.Ctrl();
  EXPECT_EQ(window.loopAnm->visible, 1);
  EXPECT_EQ(window.inoutAnm->visible, 0);
  EXPECT_EQ(window.windowClump->attachment->parent, window.loopAnm);
  EXPECT_EQ(window.GetAnchorName(), "dummy_xcmn_window00_loop");
  window.Draw();
  EXPECT_EQ(window.windowClump->drawRequested, 1);

  window.Close();
  window.Ctrl();
  EXPECT_EQ(window.GetPhase(), kxUiTransition::kClosing);
  EXPECT_FLOAT_EQ(window.inoutAnm->GetSpeed(), -1.0f);
  EXPECT_EQ(window.inoutAnm->visible, 1);
  EXPECT_GT(window.inoutAnm->GetTime(), 0);
  EXPECT_EQ(window.windowClump->attachment->parent, window.inoutAnm);
  int frames = 1;
  int32_t lastTime = window.inoutAnm->GetTime();
  while (frames < 100 && window.GetPhase() == kxUiTransition::kClosing) {
    lastTime = window.inoutAnm->GetTime();
    window.Ctrl();
    ++frames;
  }
  EXPECT_EQ(window.GetPhase(), kxUiTransition::kClosed);
  EXPECT_GE(frames, window.inoutFrames);
  EXPECT_EQ(window.inoutAnm->GetTime(), 0);
  EXPECT_GE(lastTime, 0);
}

TEST_F(UiFrameWindowTest, MissingPartsFallBackToTheDefaults) {
  kxUiFrameWindow window;
  window.Setup(kxUiFrameWindow::kDefaultFile, "no_such_window");
  EXPECT_EQ(window.inoutName, "xcmn_window00");
  EXPECT_EQ(window.loopName, "xcmn_window00");
  EXPECT_EQ(window.clumpName, "xcmn_window00");
  EXPECT_NE(window.inoutAnm, nullptr);
  EXPECT_NE(window.windowClump, nullptr);
  char name[32];
  window.GetClassName(name, sizeof name);
  EXPECT_STREQ(name, "uiWindow");
}

class UiSelectWindowTest : public testsupport::UiWidgetFixture {
 protected:
  // The window goes before the fixture's font services.
  void TearDown() override {
    windowOwner_.reset();
    UiWidgetFixture::TearDown();
  }
  void OpenWindow() {
    window_.Open(true);
    StepUntil(window_, kxUiTransition::kOpened);
    ASSERT_EQ(window_.GetPhase(), kxUiTransition::kOpened);
    window_.Ctrl();
  }
  std::unique_ptr<kxUiSelectWindow> windowOwner_ = std::make_unique<kxUiSelectWindow>();
  kxUiSelectWindow& window_ = *windowOwner_;
};

TEST_F(UiSelectWindowTest, LongTitleWrapsAndAddsItsHeight) {
  window_.Setup();
  ASSERT_NE(window_.list, nullptr);
  EXPECT_EQ(window_.list->GetFont(), window_.text);
  EXPECT_EQ(window_.list->ownsFont, 0);
  window_.SetYesNo("MSG_Title", 0, false);
  EXPECT_EQ(window_.title, "Choose");
  OpenWindow();
  EXPECT_EQ(window_.layoutDirty, 0);
  zokxVector2 rows;
  window_.list->MeasureAll(&rows, true);
  EXPECT_FLOAT_EQ(window_.list->rowGap, 12.0f);
  const float oneLine = window_.size.y - 2 * kPiece - rows.y - kxUiSelectWindow::kTitleGap;
  EXPECT_GT(oneLine, 0.0f);
  // The first row starts below the corner and the title block.
  EXPECT_FLOAT_EQ(window_.list->rowPositions[0].y,
                  window_.GetTopLeft().y + kPiece + oneLine + kxUiSelectWindow::kTitleGap);
  EXPECT_FLOAT_EQ(window_.list->rowPositions[0].x, window_.position.x);

  window_.SetYesNo("MSG_Title", 0, false);
  window_.SetTitle(LongText().c_str());
  window_.Close();
  StepUntil(window_, kxUiTransition::kClosed);
  OpenWindow();
  const float title = window_.size.y - 2 * kPiece - rows.y - kxUiSelectWindow::kTitleGap;
  EXPECT_GT(title, 1.5f * oneLine);  // wrapped onto more lines
  EXPECT_FLOAT_EQ(window_.size.x, 0.9f * 1280.0f + 2 * kPiece);
}

TEST_F(UiSelectWindowTest, CancelClosesOnTheSameFrame) {
  window_.Setup();
  window_.SetYesNo("MSG_Title", 0, false);
  window_.CreateKeyHelp()->AddPreset(6);
  OpenWindow();
  EXPECT_EQ(window_.keyHelp->GetPhase(), kxUiTransition::kOpened);
  Press(kDown);
  window_.Ctrl();
  EXPECT_EQ(window_.list->cursor, 1);
  Press(kCancel);
  window_.Ctrl();
  EXPECT_EQ(window_.GetResult(), kxUiSelectList::kCancelled);
  EXPECT_EQ(window_.GetPhase(), kxUiTransition::kClosing);
  Press(0);
  StepUntil(window_, kxUiTransition::kClosed);
  EXPECT_EQ(window_.GetPhase(), kxUiTransition::kClosed);
  EXPECT_EQ(window_.GetResult(), kxUiSelectList::kCancelled);
  EXPECT_EQ(window_.keyHelp->GetPhase(), kxUiTransition::kClosed);

  // Reopened, the old result no longer closes it; a decide does.
  OpenWindow();
  EXPECT_EQ(window_.GetResult(), kxUiSelectList::kChoosing);
  EXPECT_EQ(window_.GetPhase(), kxUiTransition::kOpened);
  Press(kDecide);
  window_.Ctrl();
  EXPECT_EQ(window_.GetResult(), 0);
  EXPECT_EQ(window_.GetPhase(), kxUiTransition::kClosing);
}

TEST_F(UiSelectWindowTest, ScrollBarWidensTheWindow) {
  window_.Setup();
  const char* items[] = {"One", "Two", "Three", "Four", "Five", "Six"};
  window_.SetItems(items, 6, false, true);
  OpenWindow();
  const float plain = window_.size.x;
  ASSERT_NE(window_.CreateListScrollBar(), nullptr);
  window_.Close();
  StepUntil(window_, kxUiTransition::kClosed);
  OpenWindow();
  EXPECT_FLOAT_EQ(window_.size.x, plain + kxUiSelectWindow::kScrollBarRoom);
  const zokxVector3 bar = window_.GetListScrollBar()->baseMatrix.GetTranslation();
  EXPECT_FLOAT_EQ(bar.x, window_.GetTopLeft().x + window_.size.x - 30.0f);
  EXPECT_FLOAT_EQ(window_.GetListScrollBar()->length, window_.size.y - 110.0f);
  // Without set-up every forwarding call is harmless.
  kxUiSelectWindow bare;
  EXPECT_EQ(bare.CreateListScrollBar(), nullptr);
  EXPECT_EQ(bare.GetListHelp(), nullptr);
  bare.SetYesNo("MSG_Title", 0, true);
  EXPECT_EQ(bare.GetResult(), kxUiSelectList::kChoosing);
}

}  // namespace
