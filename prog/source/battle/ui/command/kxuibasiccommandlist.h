#pragma once
// The page of controls every fighter shares, shown inside the command list
// window in place of the fighter's moves: 28 fixed rows (name and command
// notation, some with a detail text), four at a time, with its own help
// pop-up for the rows that have a detail. It borrows the command list's
// key-help bar while it is shown. It has no frame tasks: the command list
// drives it.

#include <cstdint>

#include "system/ui/cmn/kxuilistpointer.h"
#include "system/ui/kxuiobjectbase.h"

class kxUiCommandHelpWindow;
class kxUiFontApp;
class kxUiKeyHelpApp;
class kxUiScrollBarApp;
class kxUiScrollFontApp;

class kxUiBasicCommandList : public kxUiObjectBase {
 public:
  static constexpr int32_t kRowCount = 28;
  static constexpr int32_t kVisibleRows = 4;
  enum Part : int32_t { kRoot = 0, kWindow = 1, kPartCount = 2 };
  struct Row {
    const char* name;
    const char* notation;
    const char* detail;  // "" without one
  };
  static const Row kRows[kRowCount];
  // One visible row: its bar and its two texts.
  struct Slot {
    kxUiObject* bar = nullptr;
    kxUiScrollFontApp* name = nullptr;
    kxUiScrollFontApp* notation = nullptr;
  };

  kxUiBasicCommandList();
  ~kxUiBasicCommandList() override;

  // Input, the elements and children, the scroll bar, the help window.
  void Ctrl() override;
  void Draw() override;
  // Builds everything, cursor and top 0, and the help window.
  void ResetState() override;
  void ReleaseAll() override;
  // The open/close request does nothing here.
  void RequestOpenClose(int32_t /*kind*/) override {}

  // The pointer rows, made on the first call; then the page counts as open.
  void CreateSelectList();
  // The root animation has ended (or is missing).
  bool IsRootAnimationDone() const;
  // Plays the root animation backwards from its end.
  void PlayOut();
  void ResetCursor();
  // Borrows the command list's bar and fills it.
  void AttachKeyHelp(kxUiKeyHelpApp* bar);
  virtual void SetScrollBarVisible(bool on);
  virtual void UpdateInput();

  int32_t GetCursor() const { return cursor_.value; }
  int32_t GetTop() const { return top_; }
  int32_t GetPointerRow() const { return pointerRow_.value; }
  bool HasDetail() const { return hasDetail_ != 0; }
  kxUiCommandHelpWindow* GetHelpWindow() const { return helpWindow_; }
  const Slot& GetSlot(int32_t i) const { return slots_[i < 0 || i >= kVisibleRows ? 0 : i]; }

 private:
  void Refresh();
  void FillKeyHelp();
  void MoveCursor(int32_t dir, bool freshPress);

  kxUiScrollBarApp* scrollBar_ = nullptr;
  kxUiListPointer* selectList_ = nullptr;
  kxUiCommandHelpWindow* helpWindow_ = nullptr;
  kxUiKeyHelpApp* keyHelp_ = nullptr;  // borrowed
  kxUiListPointer::IndexRecord cursor_{0, kRowCount, 1};
  kxUiListPointer::IndexRecord pointerRow_{0, kVisibleRows, 1};
  int32_t top_ = 0;
  int32_t hasDetail_ = 0;
  int32_t scrollBarVisible_ = 0;
  kxUiFontApp* title_ = nullptr;
  Slot slots_[kVisibleRows];
};
