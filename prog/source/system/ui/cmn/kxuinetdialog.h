#pragma once
// The message dialog of online play. In search mode (the default) only the
// text and a search icon show, the window frame is hidden and the window is
// taller to leave room for the icon; without it the dialog is an ordinary
// window with its frame. Once open it stays up for a minimum number of
// frames, so short network operations do not flicker: a dismiss asked for
// while it is opening or open is honoured when that time has run out.
// Created closed (Create / CreateDefault), owned by the scene or screen that
// shows it.

#include <cstdint>

#include "system/ui/cmn/kxuidialogapp.h"

class kxUiClump;

class kxUiNetDialog : public kxUiDialogApp {
 public:
  static constexpr uint32_t kTaskMask = 0xfffdfff4u;
  static constexpr float kDefaultDepth = -300.0f;
  static constexpr const char* kSearchIconNode = "cmn_search_icon";
  static constexpr const char* kWaitMessage = "networkmode_090";
  // Extra window height in search mode for the icon: one line, more lines.
  static constexpr float kIconRoom = 40.0f, kIconRoomMultiLine = 64.0f;
  static constexpr float kIconBottomOffset = 38.0f;

  kxUiNetDialog();
  // A dialog with frame tasks of its own names.
  kxUiNetDialog(const char* ctrlName, int32_t ctrlPriority, const char* drawName, int32_t drawPriority, uint32_t mask);

  // Builds the elements, no buttons, moves the dialog to depth and leaves it
  // closed.
  void Create(float depth);
  void CreateDefault() override { Create(kDefaultDepth); }

  // Opening or open: closes once the minimum display time allows; otherwise
  // straight to closed.
  void Dismiss();
  // On: the icon shows while open, the frame is hidden, the transition takes
  // 4/30 s; off: the frame shows, 5/30 s. The window is re-sized.
  void SetSearchMode(int32_t on);
  void SetMinShowFrames(int32_t frames) { minShowFrames_ = frames; }

  // Each does nothing for a null dialog.
  static void CloseIfOpen(kxUiNetDialog* dialog);
  static void OpenIfClosed(kxUiNetDialog* dialog, const char* textId);
  static void ShowWaitIfClosed(kxUiNetDialog* dialog);
  // Frame rate x 0.5, truncated.
  static int32_t DefaultMinShowFrames();

  void SetSize(float w, float h) override;

  int32_t GetSearchMode() const { return searchMode_; }
  bool IsCloseRequested() const { return closeRequested_ != 0; }
  int32_t GetShowCountdown() const { return showCountdown_; }
  int32_t GetMinShowFrames() const { return minShowFrames_; }
  kxUiClump* GetSearchIcon() const { return searchIcon_; }

 protected:
  void OnCreated() override;
  void OnCtrl() override;
  void OnLayout() override;
  void OnOpenRequested() override;
  void OnOpenedEntered() override;
  void OnClosingEntered() override;

 private:
  void SetIconVisible(int32_t visible);

  // The size asked for before the icon's room is added.
  zokxVector2 baseSize_{0.0f, 0.0f};
  kxUiClump* searchIcon_ = nullptr;
  int32_t searchMode_ = 1;
  int32_t closeRequested_ = 0;
  int32_t showCountdown_ = 0;
  int32_t minShowFrames_ = 0;
};
