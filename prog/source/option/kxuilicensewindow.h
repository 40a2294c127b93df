#pragma once
// The licence window of the title option menu: a framed window with a title
// line and a body of nine visible lines (the licences of the free software
// the game is built with) that the player scrolls line by line with the pad
// or the mouse wheel, a scroll bar beside it, closed with cancel. While it
// is open the menu that owns it takes no input.

#include <cstdint>

#include "system/ui/kxuicmnbase.h"

class kxUiPagedText;
class kxUiScrollBarApp;
class kxUiScrollFontApp;

class kxUiLicenseWindow : public kxUiCmnBase {
 public:
  static constexpr const char* kFile = "data/ui/cmn/cmn.tgbin";
  static constexpr int32_t kVisibleLines = 9;
  static constexpr float kBodyWidth = 940.0f, kBodySize = 20.0f, kTitleWidth = 800.0f, kTitleSize = 24.0f;
  static constexpr float kOpenSpeed = 5.0f;
  static constexpr float kKeyHelpOpenDepth = -250.0f, kKeyHelpClosedDepth = -110.0f;
  enum Part : int32_t { kRoot = 0, kBlack = 1, kWindow = 2, kPartCount = 3 };

  kxUiLicenseWindow();
  ~kxUiLicenseWindow() override;

  void Ctrl() override;
  void Draw() override;
  // Parts, title, body and scroll bar.
  void ResetState() override;
  void ReleaseAll() override;

  void SetTitle(const char* text);
  // Shown from line 0; the scroll bar rests until the window opens.
  void SetBody(const char* text);
  // Open mark on, the frame shown, state 1.
  void Open();
  // First line += delta within 0 .. lines - 9; nothing for 9 lines or fewer.
  void Scroll(int32_t delta);
  void UpdateScrollBar();

  int32_t IsOpen() const { return open_; }
  int32_t GetFirstLine() const { return firstLine_; }
  int32_t GetLineCount() const;
  kxUiPagedText* GetBody() const { return body_; }
  kxUiScrollFontApp* GetTitle() const { return title_; }
  kxUiScrollBarApp* GetScrollBar() const { return scrollBar_; }

 protected:
  void OnOpenStart() override;
  void OnOpening() override;
  void OnOpen() override;
  void OnClosed() override;
  void WhileClosed() override {}

 private:
  int32_t firstLine_ = 0;
  int32_t open_ = 0;
  kxUiScrollBarApp* scrollBar_ = nullptr;
  kxUiScrollFontApp* title_ = nullptr;
  kxUiPagedText* body_ = nullptr;
};
