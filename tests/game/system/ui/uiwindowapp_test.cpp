// The game's window and dialog over the generated common files: sizes and
// the minimum, the unrolling of the opening, the stretch of the nine pieces,
// message sizing and wrapping, sounds, the freeze while a system window
// shows, anchors and a draw without parts; the dialog's button kinds, its
// key-help entries and which presses close it.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "kxpadinput.h"
#include "model/zokxtransformnode.h"
#include "scriptedinputdevices.h"
#include "system/ui/cmn/kxuidialogapp.h"
#include "system/ui/cmn/kxuikeyhelpapp.h"
#include "system/ui/cmn/kxuiwindowapp.h"
#include "system/ui/draw/kxuifontapp.h"
#include "ui/kxuiclump.h"
#include "ui/kxuimanager.h"
#include "ui/kxuisprite.h"
#include "uifilebuilder.h"
#include "uiwindowfixture.h"
#include "zokxsystem.h"

namespace {

constexpr const char* kBigFile = "data/ui/test/bigwindow.tgbin";

class WindowApp : public testsupport::UiWindowFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(UiWindowFixture::SetUp());
    testsupport::UiFileBuilder big(kBigFile);
    const testsupport::UiFileBuilder::Box box{{-200, -60, 0}, {200, 60, 0}, 0xFFFFFFFFu};
    big.AddClump("big_window", {{"root"}}, &box, 0);
    ASSERT_TRUE(sys_.Write(kBigFile, big.Write()));
    resources_.RequestLoad(kBigFile, nullptr);
    ASSERT_EQ(testsupport::TgbinLoadSystem::WaitDone(kBigFile), 2u);
  }
  void TearDown() override {
    kxUiWindowApp::SystemWindowShowing = 0;
    windows_.clear();
    system_->SelectLanguage(0);
    UiWindowFixture::TearDown();
  }
  template <class W = kxUiWindowApp>
  W& Make() {
    windows_.push_back(std::make_unique<W>());
    W& w = static_cast<W&>(*windows_.back());
    w.CreateDefault();
    return w;
  }
  // Frames until the window (or dialog) stands open.
  static void RunOpen(kxUiWindowApp& w) {
    w.kxUiTransition::Open();
    for (int i = 0; i < 11; ++i) w.Ctrl();
    ASSERT_EQ(w.GetPhase(), kxUiTransition::kOpened);
  }

  std::vector<std::unique_ptr<kxUiWindowApp>> windows_;
};

TEST_F(WindowApp, SizesNeverGoBelowTheMinimumOrTheFrameBounds) {
  kxUiWindowApp& plain = Make();
  plain.SetSize(100, 20);
  EXPECT_FLOAT_EQ(plain.GetRequestedSize().x, 300.0f);
  EXPECT_FLOAT_EQ(plain.GetRequestedSize().y, 84.0f);
  EXPECT_FLOAT_EQ(plain.GetCurrentSize().x, 300.0f);
  RunOpen(plain);
  EXPECT_FLOAT_EQ(plain.GetCurrentSize().x, 300.0f);
  EXPECT_FLOAT_EQ(plain.GetCurrentSize().y, 84.0f);

  windows_.push_back(std::make_unique<kxUiWindowApp>());
  kxUiWindowApp& big = *windows_.back();
  big.Create(kBigFile, "big_window");
  big.SetSize(100, 20);
  EXPECT_FLOAT_EQ(big.GetRequestedSize().x, 400.0f);
  EXPECT_FLOAT_EQ(big.GetRequestedSize().y, 120.0f);
  big.SetSize(500, 90);
  EXPECT_FLOAT_EQ(big.GetRequestedSize().x, 500.0f);
  EXPECT_FLOAT_EQ(big.GetRequestedSize().y, 120.0f);
}

TEST_F(WindowApp, OpeningUnrollsOverTenFramesAndShowsTheMessageWhenOpen) {
  kxUiWindowApp& w = Make();
  w.SetMessage("Hello", 0);
  w.SetSize(500, 100);
  w.kxUiTransition::Open();
  for (int frame = 1; frame <= 10; ++frame) {
    SCOPED_TRACE(frame);
    w.Ctrl();
    EXPECT_FLOAT_EQ(w.GetCurrentSize().x, 500.0f * static_cast<float>(frame) / 10.0f);
    EXPECT_FLOAT_EQ(w.GetCurrentSize().y, 100.0f);
    EXPECT_EQ(w.GetMessage()->visible, 0);
    if (frame == 4) {
      // 40 % of the width at full height: the centre piece's scales.
      EXPECT_FLOAT_EQ(w.GetCenterScaleX(), (200.0f - 1.0f) / 2.0f);
      const zokxTransformNode* centre = w.GetFrame()->FindNode(zokxChunkKey::Make("cmn_menu_window_center"));
      ASSERT_NE(centre, nullptr);
      EXPECT_FLOAT_EQ(centre->local.m[1][1], (100.0f - 1.0f) / 2.0f);
      const zokxTransformNode* corner = w.GetFrame()->FindNode(zokxChunkKey::Make("cmn_menu_window_rdown"));
      ASSERT_NE(corner, nullptr);
      EXPECT_FLOAT_EQ(corner->local.m[0][3], (200.0f - 1.0f) / 2.0f - 1.0f);
      EXPECT_FLOAT_EQ(corner->local.m[1][3], (100.0f - 1.0f) / 2.0f - 1.0f);
    }
  }
  EXPECT_EQ(w.GetPhase(), kxUiTransition::kOpened);
  w.Ctrl();
  EXPECT_EQ(w.GetMessage()->visible, 1);
  EXPECT_FLOAT_EQ(w.GetBackdrop()->colour.a, 0.7f);
  // Centred on the window, half its height above the middle.
  EXPECT_FLOAT_EQ(w.GetMessagePosition().x, 640.0f);
  EXPECT_NEAR(w.GetMessagePosition().y, 359.9f - w.GetMessage()->GetTextHeight() / 2.0f, 1e-3f);
}

TEST_F(WindowApp, StretchOfNarrowAndEmptySizes) {
  struct Case {
    const char* name;
    float w, h;
    float ex, ey;
  };
  // The frame model is 2 x 2: below half of it the width gives no stretch;
  // only a negative stretch becomes 0.1.
  const Case cases[] = {
      {"under half the frame's width", 0.5f, 84.0f, 0.0f, 41.5f},
      {"closed", 0.0f, 0.0f, 0.0f, 0.1f},
      {"full", 300.0f, 84.0f, 149.5f, 41.5f},
  };
  kxUiWindowApp& w = Make();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    w.currentSize = zokxVector2(c.w, c.h);
    w.Layout();
    EXPECT_FLOAT_EQ(w.GetStretchX(), c.ex);
    EXPECT_FLOAT_EQ(w.GetStretchY(), c.ey);
  }
}

TEST_F(WindowApp, LongMessagesWrapExceptInJapanese) {
  std::string text;
  while (text.size() < 400) text += "word ";
  struct Case {
    const char* name;
    int32_t language;
    int32_t fitMode;
  };
  for (const Case& c : {Case{"English", 1, 2}, Case{"French", 2, 2}, Case{"Japanese", 0, 0}}) {
    SCOPED_TRACE(c.name);
    system_->SelectLanguage(c.language);
    kxUiWindowApp& w = Make();
    ASSERT_GE(w.GetMessage()->MeasureTextWidth(text.c_str()), 1024.0f);
    w.SetMessage(text.c_str(), 1);
    EXPECT_EQ(w.GetMessage()->GetFitMode(), c.fitMode);
    if (c.fitMode == 2) {
      EXPECT_FLOAT_EQ(w.GetMessage()->GetFitWidth(), 1024.0f);
    }
    EXPECT_FLOAT_EQ(w.GetRequestedSize().x, w.GetMessage()->GetTextWidth() + 80.0f);
    EXPECT_FLOAT_EQ(w.GetRequestedSize().y, w.GetMessage()->GetTextHeight() + 64.0f);
    if (c.fitMode == 2) {
      EXPECT_LE(w.GetRequestedSize().x, 1024.0f + 80.0f);
    }
  }
}

TEST_F(WindowApp, SoundFlagsChooseTheOpenAndCloseSounds) {
  struct Case {
    uint32_t flags;
    std::vector<int32_t> played;
  };
  for (const Case& c : {Case{255, {3, 4}}, Case{0, {}}, Case{1, {3}}, Case{2, {4}}}) {
    SCOPED_TRACE(c.flags);
    sound_.played.clear();
    kxUiWindowApp& w = Make();
    w.soundFlags = c.flags;
    RunOpen(w);
    w.kxUiTransition::Close();
    for (int i = 0; i < 11; ++i) w.Ctrl();
    EXPECT_EQ(w.GetPhase(), kxUiTransition::kClosed);
    EXPECT_EQ(sound_.played, c.played);
  }
}

TEST_F(WindowApp, SystemWindowFreezesOrdinaryWindowsOnly) {
  kxUiWindowApp& ordinary = Make();
  kxUiWindowApp& system = Make();
  system.systemWindow = 1;
  kxUiWindowApp::SystemWindowShowing = 1;
  for (kxUiWindowApp* w : {&ordinary, &system}) {
    w->kxUiTransition::Open();
    for (int i = 0; i < 11; ++i) w->Ctrl();
    w->GetBackdrop()->drawRequested = 0;
    w->GetFrame()->drawRequested = 0;
    w->Draw();
  }
  EXPECT_EQ(ordinary.GetPhase(), kxUiTransition::kOpening);
  EXPECT_EQ(ordinary.GetBackdrop()->drawRequested, 0);
  EXPECT_EQ(ordinary.GetFrame()->drawRequested, 0);
  EXPECT_EQ(system.GetPhase(), kxUiTransition::kOpened);
  EXPECT_EQ(system.GetBackdrop()->drawRequested, 1);
  EXPECT_EQ(system.GetFrame()->drawRequested, 1);
  system.kxUiTransition::Close();
  for (int i = 0; i < 11; ++i) system.Ctrl();
  EXPECT_EQ(system.GetPhase(), kxUiTransition::kClosed);
  // Cleared: the ordinary window goes on.
  kxUiWindowApp::SystemWindowShowing = 0;
  for (int i = 0; i < 11; ++i) ordinary.Ctrl();
  EXPECT_EQ(ordinary.GetPhase(), kxUiTransition::kOpened);
}

TEST_F(WindowApp, AnchorsPlaceTheOrigin) {
  struct Case {
    int32_t anchor;
    float x, y;
  };
  const Case cases[] = {{0, 640, 359.9f}, {1, 640, 317.9f}, {2, 640, 275.9f}, {3, 490, 359.9f},
                        {4, 490, 317.9f}, {5, 490, 275.9f}, {6, 340, 359.9f}, {7, 340, 317.9f},
                        {8, 340, 275.9f}, {9, 0, 0},        {-1, 0, 0}};
  kxUiWindowApp& w = Make();
  w.SetSize(300, 84);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.anchor);
    w.anchor = c.anchor;
    zokxVector2 origin;
    w.GetOrigin(&origin, 0);
    EXPECT_NEAR(origin.x, c.x, 1e-3f);
    EXPECT_NEAR(origin.y, c.y, 1e-3f);
  }
}

TEST_F(WindowApp, DrawWithoutPartsOrBackdropSkipsThem) {
  kxUiWindowApp bare;
  bare.Draw();  // before the parts exist
  bare.Ctrl();
  kxUiWindowApp& w = Make();
  defaultList_.Remove(w.GetBackdrop());
  w.backdrop = nullptr;  // as when the backdrop could not be made
  RunOpen(w);
  w.Draw();
  EXPECT_EQ(w.GetFrame()->drawRequested, 1);
  EXPECT_EQ(w.IsBackdropVisible(), 0);
}

// ---- the dialog

class DialogApp : public WindowApp {
 protected:
  kxUiDialogApp& Dialog(int32_t kind) {
    kxUiDialogApp& d = Make<kxUiDialogApp>();
    d.SetButtonKind(kind, 1);
    d.Open("MSG_OK", 1);
    for (int i = 0; i < 11; ++i) d.Ctrl();
    EXPECT_EQ(d.GetPhase(), kxUiTransition::kOpened);
    return d;
  }
  // One frame of the UI manager's pad reader: `held` held, `pressed` going
  // down this frame.
  void Pad(uint32_t held, uint32_t pressed) {
    manager_.padInput->ClearMasks();
    manager_.padInput->AddMasks(held | pressed, 0, pressed, 0, pressed);
  }
};

TEST_F(DialogApp, ButtonKindsChooseTheClosingKeys) {
  struct Case {
    const char* name;
    int32_t kind;
    uint32_t pressed;
    bool closes;
  };
  const Case cases[] = {
      {"OK on decide", 0, kDecide, true},
      {"OK ignores cancel", 0, kCancel, false},
      {"cancel on cancel", 1, kCancel, true},
      {"cancel ignores decide", 1, kDecide, false},
      {"two keys on decide", 2, kDecide, true},
      {"two keys on cancel", 2, kCancel, true},
      {"close on decide", 3, kDecide, true},
      {"no keys ignores decide", 4, kDecide, false},
      {"no keys ignores both", 4, kDecide | kCancel, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kxUiDialogApp& d = Dialog(c.kind);
    sound_.played.clear();
    Pad(0, c.pressed);
    d.Ctrl();
    Pad(0, 0);
    EXPECT_EQ(d.GetPhase() == kxUiTransition::kClosing, c.closes);
    // The decide sound, never the cancel sound; the closing sound follows
    // when the closing starts.
    EXPECT_EQ(sound_.played, c.closes ? std::vector<int32_t>({1}) : std::vector<int32_t>());
    d.Ctrl();
    EXPECT_EQ(sound_.played, c.closes ? std::vector<int32_t>({1, 4}) : std::vector<int32_t>());
  }
}

TEST_F(DialogApp, KeyHelpEntriesAreAddedOnceAndShownAgain) {
  kxUiDialogApp& d = Make<kxUiDialogApp>();
  kxUiKeyHelpApp* bar = d.GetKeyHelp();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(d.GetKeyHelp(), bar);
  d.ShowKeyHelpEntry(1);
  bar->SetAllVisible(0);
  d.ShowKeyHelpEntry(1);
  ASSERT_EQ(bar->GetEntries().size(), 1u);
  EXPECT_NE(bar->GetEntries().front()->flags & kxUiKeyHelpEntry::kVisible, 0u);
  EXPECT_EQ(bar->GetEntries().front()->string, std::string("Cancel"));
  d.ShowKeyHelpEntry(4);  // no such entry
  EXPECT_EQ(bar->GetEntries().size(), 1u);
  // Kind 2 shows "Confirm" and "Cancel"; kind 4 switches the bar off.
  d.SetButtonKind(2, 1);
  EXPECT_EQ(bar->GetEntries().size(), 2u);
  EXPECT_EQ(bar->flags, kxUiKeyHelpApp::kEnabled | kxUiKeyHelpApp::kShown);
  d.SetButtonKindQuiet(4);
  EXPECT_EQ(bar->flags & kxUiKeyHelpApp::kEnabled, 0u);
}

TEST_F(DialogApp, OnlyANewPressAfterOpeningCloses) {
  kxUiDialogApp& d = Make<kxUiDialogApp>();
  d.SetButtonKind(0, 1);
  d.Open("MSG_OK", 1);
  // Pressed during the opening, then held.
  Pad(0, kDecide);
  d.Ctrl();
  Pad(kDecide, 0);
  for (int i = 0; i < 20; ++i) d.Ctrl();
  EXPECT_EQ(d.GetPhase(), kxUiTransition::kOpened);
  Pad(kDecide, kDecide);
  d.Ctrl();
  EXPECT_EQ(d.GetPhase(), kxUiTransition::kClosing);
}

TEST_F(DialogApp, ClickOnTheBarEntryCloses) {
  kxUiDialogApp& d = Make<kxUiDialogApp>();
  d.UsePad(0);
  d.SetButtonKind(0, 1);
  d.Open("MSG_OK", 1);
  for (int i = 0; i < 11; ++i) d.Ctrl();
  const kxUiKeyHelpEntry* entry = d.GetKeyHelp()->GetEntries().front();
  PointerFrame(entry->x + 4.0f, 650.0f, 1);
  d.Ctrl();
  EXPECT_EQ(d.GetPhase(), kxUiTransition::kClosing);
}

TEST_F(DialogApp, UsePadReadsOnlyThatPad) {
  testsupport::ScriptedInputDevices devices;
  system_->SetupInput(8, 7);
  for (int p = 0; p < 8; ++p) system_->SetPlayerDevice(p, p);
  system_->SetInputOwner(kxPadInput::kInputOwner);
  kxUiDialogApp& d = Make<kxUiDialogApp>();
  d.UsePad(1);
  d.SetButtonKind(0, 1);
  d.Open("MSG_OK", 1);
  for (int i = 0; i < 11; ++i) d.Ctrl();
  Pad(0, kDecide);  // the shared reader is not read either
  devices.Hold(0, kDecide, kDecide);
  system_->UpdateInput();
  d.Ctrl();
  EXPECT_EQ(d.GetPhase(), kxUiTransition::kOpened);
  devices.Hold(0, 0, 0);
  system_->UpdateInput();
  devices.Hold(1, kDecide, kDecide);
  system_->UpdateInput();
  d.Ctrl();
  EXPECT_EQ(d.GetPhase(), kxUiTransition::kClosing);
}

}  // namespace
