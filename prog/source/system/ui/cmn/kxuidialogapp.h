#pragma once
// The game's modal message dialog: a window with one message and a key-help
// bar naming the keys that close it. Once open, a new press of one of those
// keys (or a click on the bar's entry) plays the decide sound and closes
// the dialog. The dialog keeps no record of the key: an owner offering two
// keys reads the pad itself. Owners call CreateDefault, choose the button
// kind, Open it with a text and poll the transition until it is closed.

#include <cstdint>

#include "system/ui/cmn/kxuiwindowapp.h"

class kxPadInput;
class kxUiKeyHelpApp;

class kxUiDialogApp : public kxUiWindowApp {
 public:
  // Which keys close the dialog and which bar entries show.
  enum ButtonKind : int32_t { kOk = 0, kCancel = 1, kConfirmCancel = 2, kClose = 3, kNoKeys = 4 };
  static constexpr int32_t kEntryCount = 4;
  static constexpr int32_t kDecideSound = 1;

  kxUiDialogApp();
  kxUiDialogApp(const char* ctrlName, int32_t ctrlPriority, uint32_t ctrlMask, const char* drawName,
                int32_t drawPriority, uint32_t drawMask);
  ~kxUiDialogApp() override;

  // The bar, made (and set up) on first use as one of the window's
  // children; null when it cannot be made.
  kxUiKeyHelpApp* GetKeyHelp();
  // From now on only this pad (and the bar's clicks) close the dialog.
  void UsePad(int32_t pad);
  void UseAllPads();
  // The message (by text id when byId is set), the window sized to it, and
  // opening.
  void Open(const char* text, int32_t byId);
  // Shows bar entry 0 "MSG_OK", 1 "MSG_Cancel", 2 "MSG_Confirm" or
  // 3 "MSG_Close", adding it the first time.
  void ShowKeyHelpEntry(int32_t index);
  void SetupKeyHelp(int32_t kind);
  void SetButtonKind(int32_t kind, int32_t withKeyHelp);
  // The kind without touching the bar's entries; the bar is switched off.
  void SetButtonKindQuiet(int32_t kind);
  void SetOkButton();

  int32_t GetButtonKind() const { return buttonKind; }
  kxPadInput* GetPadInput() const { return padInput; }

  int32_t buttonKind = kOk;
  kxPadInput* padInput = nullptr;
  kxUiKeyHelpApp* keyHelp = nullptr;
  uint32_t keyHelpEntryMask = 0;
  int32_t keyHelpEntries[kEntryCount] = {0, 0, 0, 0};

 protected:
  void OnCtrl() override;
  void OnOpenRequested() override;
  void OnCloseRequested() override;
};
