// The password window over the generated common file: reading the nine
// digits back as a number, the digit and cursor keys with their wraps, and
// what decide and cancel do in the two modes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "mode/versusonline/kxuipasswordsettingwindow.h"
#include "network/kxbuttonsetting.h"
#include "system/ui/draw/kxuifontapp.h"
#include "ui/kxuianm.h"
#include "uiwindowfixture.h"

namespace {

using Window = kxUiPasswordSettingWindow;

class UiPasswordWindowTest : public testsupport::UiWindowFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(UiWindowFixture::SetUp());
    window_ = std::make_unique<Window>("kxUiPasswordSettingWindow::Ctrl", 28, 0xffffffffu,
                                       "kxUiPasswordSettingWindow::Draw", 115, 0xffffffffu);
    window_->Setup();
  }
  void TearDown() override {
    window_.reset();
    UiWindowFixture::TearDown();
  }
  // Opens the window in that mode with that number and steps it open.
  void OpenWith(int32_t mode, int32_t number) {
    window_->SetMode(mode);
    window_->SetNumber(number);
    window_->Open();
    Press(0);
    for (int i = 0; i < 200 && window_->GetCurrentPhase() != kxUiTransition::kOpened; ++i) window_->Ctrl();
    ASSERT_EQ(window_->GetCurrentPhase(), kxUiTransition::kOpened);
  }
  void Key(uint32_t buttons) {
    Press(buttons);
    window_->Ctrl();
    Press(0);
  }
  std::string Digits() const {
    std::string s;
    for (int32_t i = 0; i < Window::kDigitCount; ++i) s += static_cast<char>('0' + window_->GetDigit(i));
    return s;
  }
  std::unique_ptr<Window> window_;
};

TEST_F(UiPasswordWindowTest, BuildsItsPartsOnTheFrameNodes) {
  ASSERT_NE(window_->GetFrame(), nullptr);
  ASSERT_NE(window_->GetCursor(), nullptr);
  ASSERT_NE(window_->GetKeyHelp(), nullptr);
  ASSERT_NE(window_->GetGuideLine(), nullptr);
  for (int32_t i = 0; i < Window::kDigitCount; ++i) EXPECT_NE(window_->GetDigitText(i), nullptr) << i;
  EXPECT_EQ(window_->GetPhase(), kxUiTransition::kClosed);
}

TEST_F(UiPasswordWindowTest, NumbersAndDigitsConvertBothWays) {
  struct Case {
    const char* name;
    int32_t number;
    const char* digits;
    int32_t back;
  };
  const Case cases[] = {
      {"leading zeros vanish", 12, "000000012", 12},
      {"nine digits", 987654321, "987654321", 987654321},
      {"zero", 0, "000000000", 0},
      {"above nine digits is the largest", 1234567890, "999999999", 999999999},
      {"below zero is zero", -5, "000000000", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    window_->SetNumber(c.number);
    EXPECT_EQ(Digits(), c.digits);
    EXPECT_EQ(window_->GetNumber(), c.back);
    EXPECT_EQ(std::string(window_->GetDigitText(8)->GetText().c_str()), std::string(1, c.digits[8]));
  }
}

TEST_F(UiPasswordWindowTest, EntryKeysChangeDigitsAndMoveTheCursorWithWraps) {
  struct Case {
    const char* name;
    int32_t start;               // the number shown
    std::vector<uint32_t> keys;  // one frame each
    const char* digits;
    int32_t cursor;
  };
  const Case cases[] = {
      {"up on a 9 gives 0", 9, {Window::kLeft, Window::kUp}, "000000000", 8},
      {"down on a 0 gives 9", 0, {Window::kDown}, "900000000", 0},
      {"up counts on", 0, {Window::kUp, Window::kUp}, "200000000", 0},
      {"left on the first goes to the ninth", 0, {Window::kLeft}, "000000000", 8},
      {"right on the ninth goes to the first", 0, {Window::kLeft, Window::kRight}, "000000000", 0},
      {"right then up changes the second", 0, {Window::kRight, Window::kUp}, "010000000", 1},
      {"up wins over right in one frame", 0, {Window::kUp | Window::kRight}, "100000000", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpenWith(Window::kEntry, c.start);
    EXPECT_EQ(window_->GetCurrentDigit(), 0) << "the cursor starts on the first digit";
    sound_.played.clear();
    for (const uint32_t k : c.keys) Key(k);
    EXPECT_EQ(Digits(), c.digits);
    EXPECT_EQ(window_->GetCurrentDigit(), c.cursor);
    EXPECT_EQ(sound_.played, std::vector<int32_t>(c.keys.size(), Window::kSoundCursor));
    window_->RequestPhase(kxUiTransition::kClosed);
    window_->Ctrl();
  }
}

TEST_F(UiPasswordWindowTest, DecideConfirmsAndCancelClosesOnlyInEntryMode) {
  struct Case {
    const char* name;
    int32_t mode;
    bool decide;  // else cancel
    bool closes;
    int32_t confirmed;
    std::vector<int32_t> sounds;
  };
  const Case cases[] = {
      {"entry, decide", Window::kEntry, true, true, 1, {Window::kSoundDecide}},
      {"entry, cancel", Window::kEntry, false, true, 0, {Window::kSoundCancel}},
      {"display, decide", Window::kDisplay, true, true, 1, {Window::kSoundDecide}},
      {"display, cancel does nothing", Window::kDisplay, false, false, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpenWith(c.mode, 123456789);
    sound_.played.clear();
    Key(c.decide ? kxGetDecideButton() : kxGetCancelButton());
    for (int i = 0; i < 200 && window_->GetCurrentPhase() != kxUiTransition::kClosed; ++i) window_->Ctrl();
    EXPECT_EQ(window_->GetCurrentPhase() == kxUiTransition::kClosed, c.closes);
    EXPECT_EQ(window_->IsConfirmed(), c.confirmed);
    EXPECT_EQ(window_->GetNumber(), 123456789) << "decide and cancel leave the digits";
    std::vector<int32_t> played;
    for (const int32_t id : sound_.played)
      if (id == Window::kSoundDecide || id == Window::kSoundCancel) played.push_back(id);
    EXPECT_EQ(played, c.sounds);
    window_->RequestPhase(kxUiTransition::kClosed);
    window_->Ctrl();
  }
}

TEST_F(UiPasswordWindowTest, DisplayModeIgnoresTheDigitKeysAndHidesTheCursor) {
  OpenWith(Window::kDisplay, 5);
  Key(Window::kUp);
  Key(Window::kRight);
  EXPECT_EQ(window_->GetNumber(), 5);
  EXPECT_EQ(window_->GetCurrentDigit(), 0);
  EXPECT_EQ(window_->GetCursor()->visible, 0);
}

TEST_F(UiPasswordWindowTest, EntryModeFillsRandomDigitsAndShowsTheCursor) {
  window_->SetNumber(0);
  window_->SetMode(Window::kEntry);
  for (int32_t i = 0; i < Window::kDigitCount; ++i) {
    EXPECT_GE(window_->GetDigit(i), 0);
    EXPECT_LE(window_->GetDigit(i), 9);
  }
  OpenWith(Window::kEntry, 0);
  EXPECT_EQ(window_->GetCursor()->visible, 1);
}

}  // namespace
