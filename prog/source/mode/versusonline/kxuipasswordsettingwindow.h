#pragma once
// The window in which a private session's nine-digit password is typed
// (entry mode) or shown (display mode). The owner creates it once, calls
// Setup, and for each use SetMode, SetNumber and Open, then polls the
// transition until it is closed (phase 3); in entry mode IsConfirmed tells
// whether the player accepted the number.
//
// Entry mode: up and down change the digit under the cursor (9 wraps to 0
// and back), left and right move the cursor (wrapping at both ends); the
// pointer picks a digit over the "Num" areas and steps it with the
// "ArrowUP" and "ArrowDown" areas. Decide confirms and closes, cancel
// closes. Display mode: only decide closes.

#include <cstdint>

#include "system/ui/cmn/kxuiwindowapp.h"

class kxUiAnm;
class kxUiFontApp;
class kxUiKeyHelpApp;
class kxUiScrollFontApp;

class kxUiPasswordSettingWindow : public kxUiWindowApp {
 public:
  static constexpr int32_t kDigitCount = 9;
  static constexpr const char* kFile = "data/ui/cmn/cmn.tgbin";
  static constexpr const char* kFrameNode = "cmn_pass_window";
  static constexpr const char* kCursorNode = "cmn_menu_cursor01";
  static constexpr const char* kArrowNode = "cmn_arrow02";
  static constexpr const char* kAreaGroup = "kxUiPasswordSettingWindow";
  enum Mode : int32_t { kDisplay = 0, kEntry = 1 };
  // Pad bits of the four directions.
  static constexpr uint32_t kUp = 0x10, kRight = 0x20, kDown = 0x40, kLeft = 0x80;
  // System sounds.
  static constexpr int32_t kSoundCursor = 0, kSoundDecide = 1, kSoundCancel = 2;

  kxUiPasswordSettingWindow(const char* ctrlName, int32_t ctrlPriority, uint32_t ctrlMask, const char* drawName,
                            int32_t drawPriority, uint32_t drawMask);
  ~kxUiPasswordSettingWindow() override;

  // Builds the frame, the cursor and arrows, the digit texts, the key-help
  // bar and the guide line; the window is then closed.
  void Setup();
  // Deletes the cursor and the two arrows.
  void Release();

  // Entry mode fills random digits (SetNumber(0) afterwards for a blank one).
  void SetMode(int32_t mode);
  int32_t GetMode() const { return mode_; }
  // n as nine digits with leading zeros; outside 0-999,999,999 it is
  // clamped into that range.
  void SetNumber(int32_t n);
  // The nine digits as one number.
  int32_t GetNumber() const;
  void Open();
  int32_t IsConfirmed() const { return confirmed_; }
  int32_t GetCurrentDigit() const { return current_; }
  int8_t GetDigit(int32_t index) const { return index >= 0 && index < kDigitCount ? digits_[index] : -1; }

  kxUiAnm* GetCursor() const { return cursor_; }
  kxUiKeyHelpApp* GetKeyHelp() const { return keyHelp_; }
  kxUiScrollFontApp* GetGuideLine() const { return guide_; }
  kxUiFontApp* GetDigitText(int32_t index) const {
    return index >= 0 && index < kDigitCount ? digitTexts_[index] : nullptr;
  }

 protected:
  void OnCtrl() override;
  void OnOpenedEntered() override;
  void OnClosingEntered() override;

 private:
  void RefreshDigits();
  void MoveCursor();
  void SetEntryPartsVisible(int32_t visible);
  static void PlaySound(int32_t id);
  static void Restart(kxUiAnm* arrow);

  int8_t digits_[kDigitCount] = {};
  int32_t current_ = 0;
  int32_t mode_ = kDisplay;
  int32_t confirmed_ = 0;
  kxUiAnm* cursor_ = nullptr;
  kxUiAnm* upperArrow_ = nullptr;
  kxUiAnm* lowerArrow_ = nullptr;
  kxUiFontApp* digitTexts_[kDigitCount] = {};
  kxUiKeyHelpApp* keyHelp_ = nullptr;
  kxUiScrollFontApp* guide_ = nullptr;
};
