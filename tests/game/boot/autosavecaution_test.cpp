// The auto-save warning's scene and dialog over the generated common files:
// the dialog opens with the warning and the "Skip" entry, closes by itself
// after five seconds without a press, and a close asked for while it is
// still opening waits until it stands open.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "system/ui/cmn/kxuikeyhelpapp.h"
#include "system/ui/draw/kxuifontapp.h"
#include "boot/kxsceneautosavecaution.h"
#include "ui/kxuiclump.h"
#include "uiwindowfixture.h"

namespace {

class AutoSaveCaution : public testsupport::UiWindowFixture {};

TEST_F(AutoSaveCaution, WarningOpensAndClosesByItselfAfterFiveSeconds) {
  kxSceneAutoSaveCaution scene;
  scene.Begin(nullptr);
  kxUiAutoSaveCaution* dialog = scene.GetDialog();
  ASSERT_NE(dialog, nullptr);
  ASSERT_NE(dialog->GetSaveIcon(), nullptr);
  ASSERT_NE(dialog->GetSaveIcon()->GetClump(), nullptr);
  EXPECT_EQ(dialog->GetButtonKind(), kxUiDialogApp::kNoKeys);
  // The bar shows only "Skip" on the decide key.
  kxUiKeyHelpApp* bar = dialog->GetKeyHelp();
  ASSERT_NE(bar, nullptr);
  ASSERT_EQ(bar->GetEntries().size(), 1u);
  EXPECT_EQ(std::string(bar->GetEntries().front()->string), "Skip");
  EXPECT_EQ(bar->flags, kxUiKeyHelpApp::kEnabled | kxUiKeyHelpApp::kShown);
  // Hidden until the dialog opens.
  EXPECT_EQ(dialog->IsBackdropVisible(), 0);

  scene.Update();  // step 0: opens the dialog with the warning
  EXPECT_EQ(std::string(dialog->GetMessage()->GetText().c_str()), "Saving");
  EXPECT_EQ(dialog->GetPhase(), kxUiTransition::kOpening);
  int frames = 0;
  while (scene.GetStep() == 1 && frames < 1000) {
    dialog->Ctrl();
    scene.Update();
    ++frames;
  }
  // Five seconds at 60 a second, then the close.
  EXPECT_EQ(frames, 5 * 60 + 1);
  EXPECT_EQ(dialog->IsBackdropVisible(), 1);
  // The window grew by the icon's room below the message.
  EXPECT_GE(dialog->GetRequestedSize().y, 84.0f + 120.0f);
  dialog->Ctrl();
  EXPECT_EQ(dialog->GetPhase(), kxUiTransition::kClosing);
  // The window's opening sound, the decide sound, the window's closing sound.
  EXPECT_EQ(sound_.played, std::vector<int32_t>({3, 1, 4}));
  scene.Update();
  EXPECT_EQ(scene.GetStep(), 3);  // no fade to wait for
  scene.End();
  EXPECT_EQ(scene.GetDialog(), nullptr);
}

TEST_F(AutoSaveCaution, CloseAskedWhileOpeningWaitsUntilOpen) {
  kxUiAutoSaveCaution dialog;
  dialog.CreateDefault();
  dialog.Open(kxUiAutoSaveCaution::kTextId, 1);
  dialog.Ctrl();
  dialog.RequestClose();
  EXPECT_EQ(dialog.IsClosePending(), 1);
  for (int i = 0; i < 9; ++i) dialog.Ctrl();
  EXPECT_EQ(dialog.GetPhase(), kxUiTransition::kOpened);  // requested, entered next frame
  dialog.Ctrl();                                          // enters the open phase and closes at once
  EXPECT_EQ(dialog.IsClosePending(), 0);
  EXPECT_EQ(dialog.GetPhase(), kxUiTransition::kClosing);
  // The save icon stands below the message, centred, in front of the window.
  EXPECT_FLOAT_EQ(dialog.GetSaveIcon()->GetMatrix().m[0][3], 640.0f);
}

}  // namespace
