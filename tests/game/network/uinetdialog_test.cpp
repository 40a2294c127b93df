// The online message dialog over the generated common window: the minimum
// display time of a dismiss, dismissing a dialog that is not up, the room
// the search icon takes, and the helpers that open or close it only in the
// right phase.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "system/ui/cmn/kxuinetdialog.h"
#include "system/ui/draw/kxuifontapp.h"
#include "ui/kxuiclump.h"
#include "uiwindowfixture.h"

namespace {

class UiNetDialogTest : public testsupport::UiWindowFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(UiWindowFixture::SetUp());
    owned_ = std::make_unique<kxUiNetDialog>();
    owned_->CreateDefault();
  }
  // The window's parts live in the fixture's element list.
  void TearDown() override {
    owned_.reset();
    UiWindowFixture::TearDown();
  }
  // Control steps until the dialog is in that phase (at most `limit`); the
  // number of steps taken, -1 if it never got there.
  int StepUntil(int32_t phase, int limit = 200) {
    for (int n = 0; n < limit; ++n) {
      if (Dialog().GetCurrentPhase() == phase) return n;
      Dialog().Ctrl();
    }
    return -1;
  }
  kxUiNetDialog& Dialog() { return *owned_; }
  std::unique_ptr<kxUiNetDialog> owned_;
};

TEST_F(UiNetDialogTest, CreatedClosedWithoutButtonsAtTheNetworkDepth) {
  EXPECT_EQ(Dialog().GetPhase(), kxUiTransition::kClosed);
  EXPECT_EQ(Dialog().GetButtonKind(), kxUiDialogApp::kNoKeys);
  EXPECT_EQ(Dialog().GetPosition().z, -300.0f);
  EXPECT_EQ(Dialog().GetMinShowFrames(), 30) << "half a second at 60 frames";
  ASSERT_NE(Dialog().GetSearchIcon(), nullptr);
  EXPECT_EQ(Dialog().GetSearchIcon()->visible, 0);
}

// A dismiss during the opening is honoured only after the dialog has stood
// open for the minimum time; without a dismiss a button-less dialog stays.
TEST_F(UiNetDialogTest, DismissWhileOpeningWaitsTheMinimumTimeOnceOpen) {
  struct Case {
    const char* name;
    int32_t minShowFrames;  // -1: the default
    bool dismiss;
    int openFrames;                // -1: still open after 200 steps
    bool beforeFirstStep = false;  // dismissed before the opening began
  };
  const Case cases[] = {
      {"default time", -1, true, 30},
      {"a time of its own", 5, true, 5},
      {"no dismiss", -1, false, -1},
      // A job done at once dismisses its status message in the frame that
      // opened it.
      {"dismissed before the opening began", 5, true, 5, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kxUiNetDialog dialog;
    dialog.CreateDefault();
    if (c.minShowFrames >= 0) dialog.SetMinShowFrames(c.minShowFrames);
    dialog.Open("Searching", 0);
    if (c.beforeFirstStep) dialog.Dismiss();
    dialog.Ctrl();
    ASSERT_EQ(dialog.GetCurrentPhase(), kxUiTransition::kOpening);
    if (c.dismiss && !c.beforeFirstStep) dialog.Dismiss();
    EXPECT_EQ(dialog.GetCurrentPhase(), kxUiTransition::kOpening) << "a dismiss never cuts the opening";
    int open = 0;
    for (int n = 0; n < 200; ++n) {
      dialog.Ctrl();
      if (dialog.GetCurrentPhase() == kxUiTransition::kOpened) ++open;
      if (dialog.GetCurrentPhase() == kxUiTransition::kClosing) break;
    }
    if (c.openFrames < 0) {
      EXPECT_EQ(dialog.GetCurrentPhase(), kxUiTransition::kOpened);
    } else {
      EXPECT_EQ(open, c.openFrames);
      EXPECT_EQ(dialog.GetCurrentPhase(), kxUiTransition::kClosing);
    }
  }
}

TEST_F(UiNetDialogTest, DismissingADialogThatIsNotUpClosesItAtOnce) {
  struct Case {
    const char* name;
    bool openFirst;
  };
  for (const Case& c : {Case{"closed", false}, Case{"closing", true}}) {
    SCOPED_TRACE(c.name);
    if (c.openFirst) {
      Dialog().Open("Searching", 0);
      ASSERT_GE(StepUntil(kxUiTransition::kOpened), 0);
      Dialog().kxUiTransition::Close();
      Dialog().Ctrl();
      ASSERT_EQ(Dialog().GetCurrentPhase(), kxUiTransition::kClosing);
    }
    Dialog().Dismiss();
    EXPECT_FALSE(Dialog().IsCloseRequested());
    Dialog().Ctrl();
    EXPECT_EQ(Dialog().GetCurrentPhase(), kxUiTransition::kClosed);
  }
}

// In search mode the window is taller by the icon's room (more for a text
// of two lines); the frame is hidden and the icon shows once open. Without
// it the frame shows, no icon, no extra height.
TEST_F(UiNetDialogTest, SearchModeMakesRoomForTheIcon) {
  struct Case {
    const char* name;
    const char* text;
    float extra;
  };
  const Case cases[] = {{"one line", "Searching", 40.0f}, {"two lines", "Searching\nfor a match", 64.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kxUiNetDialog plain;
    plain.CreateDefault();
    plain.SetSearchMode(0);
    plain.Open(c.text, 0);
    kxUiNetDialog search;
    search.CreateDefault();
    search.Open(c.text, 0);
    EXPECT_FLOAT_EQ(search.GetRequestedSize().y - plain.GetRequestedSize().y, c.extra);
    EXPECT_FLOAT_EQ(search.GetRequestedSize().x, plain.GetRequestedSize().x);
    // Switching the mode re-sizes from the size asked for, never twice.
    search.SetSearchMode(1);
    EXPECT_FLOAT_EQ(search.GetRequestedSize().y - plain.GetRequestedSize().y, c.extra);

    for (int n = 0; n < 30; ++n) {
      plain.Ctrl();
      search.Ctrl();
    }
    ASSERT_EQ(search.GetCurrentPhase(), kxUiTransition::kOpened);
    ASSERT_EQ(plain.GetCurrentPhase(), kxUiTransition::kOpened);
    ASSERT_NE(search.GetFrame(), nullptr);
    EXPECT_EQ(search.GetFrame()->visible, 0);
    EXPECT_EQ(search.GetSearchIcon()->visible, 1);
    EXPECT_EQ(plain.GetFrame()->visible, 1);
    EXPECT_EQ(plain.GetSearchIcon()->visible, 0);
  }
  EXPECT_EQ(Dialog().GetSteps(), 8) << "4/30 s at 60 frames in search mode";
  Dialog().SetSearchMode(0);
  EXPECT_EQ(Dialog().GetSteps(), 10);
}

TEST_F(UiNetDialogTest, HelpersActOnlyInTheirPhase) {
  kxUiNetDialog::CloseIfOpen(nullptr);
  kxUiNetDialog::OpenIfClosed(nullptr, "networkmode_090");
  kxUiNetDialog::ShowWaitIfClosed(nullptr);

  kxUiNetDialog::CloseIfOpen(&Dialog());
  EXPECT_EQ(Dialog().GetPhase(), kxUiTransition::kClosed);
  kxUiNetDialog::OpenIfClosed(&Dialog(), "first");
  EXPECT_EQ(Dialog().GetPhase(), kxUiTransition::kOpening);
  ASSERT_GE(StepUntil(kxUiTransition::kOpened), 0);
  const std::string shown = Dialog().GetMessage()->GetText().c_str();
  kxUiNetDialog::ShowWaitIfClosed(&Dialog());
  EXPECT_EQ(std::string(Dialog().GetMessage()->GetText().c_str()), shown) << "an open dialog keeps its message";
  kxUiNetDialog::CloseIfOpen(&Dialog());
  EXPECT_EQ(Dialog().GetPhase(), kxUiTransition::kClosing) << "closes without the minimum time";
}

}  // namespace
