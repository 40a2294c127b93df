// The system dialog over the generated window parts: opening, the choices
// of both kinds, the pad input it takes and gives back.
#include <gtest/gtest.h>

#include <string>

#include "network/kxsystemdialog.h"
#include "ui/kxuiselectwindow.h"
#include "ui/kxuitransition.h"
#include "uiwidgetfixture.h"
#include "zokxsystem.h"

namespace {

class SystemDialogTest : public testsupport::UiWidgetFixture {
 protected:
  void TearDown() override {
    dialog_.reset();
    UiWidgetFixture::TearDown();
  }
  // One frame: the dialog's task step, then the window's control task with
  // the buttons on the dialog's own pad reader.
  void Frame(uint32_t buttons = 0) {
    dialog_->Update();
    dialog_->GetPadInput().ClearMasks();
    dialog_->GetPadInput().AddMasks(buttons, 0, buttons, 0, buttons);
    if (kxUiSelectWindow* window = dialog_->GetWindow()) window->Ctrl();
  }
  void FramesUntilOpened() {
    for (int i = 0; i < 200 && dialog_->GetWindow()->GetPhase() != kxUiTransition::kOpened; ++i) Frame();
    ASSERT_EQ(dialog_->GetWindow()->GetPhase(), kxUiTransition::kOpened);
  }
  void FramesUntilClosing() {
    for (int i = 0; i < 200 && dialog_->GetState() == kxSystemDialog::kOpen; ++i) Frame();
    ASSERT_EQ(dialog_->GetState(), kxSystemDialog::kClosing);
  }
  std::unique_ptr<kxSystemDialog> dialog_ = std::make_unique<kxSystemDialog>();
};

TEST_F(SystemDialogTest, KindOneShowsOneOkAndGivesTheInputBackAfterClosing) {
  system_->SetInputOwner(0);
  ASSERT_EQ(dialog_->Open(kxSystemDialog::kOk, 5, "Saved."), 0);
  kxUiSelectWindow* window = dialog_->GetWindow();
  ASSERT_NE(window, nullptr);
  ASSERT_NE(window->list, nullptr);
  ASSERT_EQ(window->list->GetItemCount(), 1);
  EXPECT_STREQ(window->list->items[0].text, "OK");
  EXPECT_EQ(window->list->cursor, 0) << "a default other than 1 counts as 0";
  EXPECT_EQ(window->title, "Saved.");
  EXPECT_FLOAT_EQ(window->position.z, kxSystemDialog::kDepth);
  EXPECT_TRUE(dialog_->IsOpen());
  EXPECT_FALSE(dialog_->IsIdle());
  EXPECT_EQ(dialog_->GetResult(), kxSystemDialog::kNoResult);
  EXPECT_EQ(system_->GetInputOwner(), kxSystemDialog::kInputOwner);

  EXPECT_EQ(dialog_->Open(kxSystemDialog::kYesNo, 1, "Other"), 1) << "already open";
  EXPECT_EQ(dialog_->GetWindow(), window);
  EXPECT_EQ(window->title, "Saved.");
  EXPECT_EQ(window->list->GetItemCount(), 1);

  FramesUntilOpened();
  Frame(kCancel);
  EXPECT_TRUE(dialog_->IsOpen()) << "a cancel does not answer for the player";
  Frame(kDecide);
  FramesUntilClosing();
  EXPECT_EQ(dialog_->GetResult(), kxSystemDialog::kFirstChoice);
  EXPECT_EQ(dialog_->GetWindow(), nullptr);
  EXPECT_TRUE(dialog_->IsIdle());
  EXPECT_EQ(system_->GetInputOwner(), kxSystemDialog::kInputOwner) << "still the dialog's while closing";
  Frame();
  EXPECT_EQ(dialog_->GetState(), kxSystemDialog::kIdle);
  EXPECT_EQ(system_->GetInputOwner(), 0) << "given back the frame after";
  EXPECT_EQ(dialog_->GetResult(), kxSystemDialog::kFirstChoice);
}

TEST_F(SystemDialogTest, YesNoChoices) {
  struct Case {
    const char* name;
    int32_t defaultChoice;
    uint32_t move;
    int32_t result;
  };
  const Case cases[] = {
      {"yes by default", 0, 0, kxSystemDialog::kFirstChoice},
      {"no by default", 1, 0, kxSystemDialog::kSecondChoice},
      {"moved down to no", 0, kDown, kxSystemDialog::kSecondChoice},
      {"moved up to yes", 1, kUp, kxSystemDialog::kFirstChoice},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(dialog_->Open(kxSystemDialog::kYesNo, c.defaultChoice, "Quit?"), 0);
    kxUiSelectWindow* window = dialog_->GetWindow();
    ASSERT_EQ(window->list->GetItemCount(), 2);
    EXPECT_STREQ(window->list->items[0].text, "Yes");
    EXPECT_STREQ(window->list->items[1].text, "No");
    EXPECT_EQ(window->list->cursor, c.defaultChoice);
    FramesUntilOpened();
    if (c.move != 0) Frame(c.move);
    Frame(kDecide);
    FramesUntilClosing();
    EXPECT_EQ(dialog_->GetResult(), c.result);
    Frame();
    EXPECT_EQ(dialog_->GetState(), kxSystemDialog::kIdle);
  }
}

}  // namespace
