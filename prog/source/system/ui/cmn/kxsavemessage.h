#pragma once
// The save message box: one small window at a time ("cmn_menu_window02" of
// the common UI file) with one of the save messages: without buttons while
// saving and when done, with a confirm key for the new-save warning, and
// with yes / no for the damaged and the newer save. Every message replaces
// the window shown before it. The save scenes read a choice by waiting for
// IsClosed and then GetChoice, and close the windows without buttons
// themselves.

#include <cstdint>

class kxUiKeyHelpApp;
class kxUiSelectWindowApp;

class kxSaveMessage {
 public:
  static constexpr const char* kFile = "data/ui/cmn/cmn.tgbin";
  static constexpr const char* kFrameNode = "cmn_menu_window02";
  static constexpr int32_t kCtrlPriority = 28, kDrawPriority = 115;
  enum Choice : int32_t { kYes = 0, kNo = 1 };

  kxSaveMessage() = default;
  ~kxSaveMessage();
  kxSaveMessage(const kxSaveMessage&) = delete;
  kxSaveMessage& operator=(const kxSaveMessage&) = delete;

  void ShowSaveNow();
  void ShowSaveFinish();
  void ShowSaveWarn();
  // The game cannot save: this session's progress will be lost (confirm).
  void ShowCannotSave();
  // The damaged save's question starts on "yes": the answer a player who
  // only presses decide gives leads on to a new save.
  void ShowBrokenError();
  void ShowVersionError();
  void ShowVersionError2();

  // Starts closing the window, when there is one.
  void Close();
  // The window stands open; true without a window.
  bool IsOpen() const;
  // The window is closed or closing to closed; true without a window.
  bool IsClosed() const;
  // The list's cursor: 0 yes, 1 no; 1 without a window.
  int32_t GetChoice() const;
  kxUiKeyHelpApp* GetKeyHelp() const;
  kxUiSelectWindowApp* GetWindow() const { return window_; }
  // The windows shown so far, one per message: a caller tells the window of
  // a new message (also of the same text) from the one before by it.
  int32_t GetShownCount() const { return shown_; }

 private:
  enum Layout : int32_t { kNoButtons, kConfirmOnly, kYesNo };
  // A yes / no layout's cursor starts on `startChoice`.
  void Show(Layout layout, const char* textId, const char* yesLabel, Choice startChoice = kNo);
  void DeleteWindow();

  kxUiSelectWindowApp* window_ = nullptr;
  int32_t shown_ = 0;
};
