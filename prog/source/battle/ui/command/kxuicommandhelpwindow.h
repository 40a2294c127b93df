#pragma once
// The pop-up of the pause menu's command lists that shows one move or
// control in full: its title, its command notation, the icons of the move
// and a description that scrolls line by line (keys, or the wheel) when it
// is longer than the six lines the window shows. It opens over its list
// (which ignores input while it shows), brings its own key-help bar in, and
// closes on cancel.

#include <cstdint>

#include "std/zokxvector.h"
#include "system/ui/kxuicmnbase.h"

class kxUiFontApp;
class kxUiKeyHelpApp;
class kxUiPagedText;
class kxUiScrollBarApp;
class kxUiScrollFontApp;
class kxUiSprite;

// What the window shows: text-id hashes and the move's flags (0 for the
// basic controls).
struct kxCommandHelpContent {
  int32_t nameTextHash = 0;
  int32_t notationTextHash = 0;
  int32_t descriptionTextHash = 0;
  uint32_t flags = 0;
};

class kxUiCommandHelpWindow : public kxUiCmnBase {
 public:
  static constexpr const char* kFile = "data/ui/cmn/cmn.tgbin";
  static constexpr const char* kIconFile = "data/ui/duel/LANG/btl_cmn_txt.tgbin";
  enum Part : int32_t { kRoot = 0, kBlack = 1, kContent = 2, kPartCount = 3 };
  static constexpr int32_t kVisibleLines = 6;
  // The flag masks and icon numbers of a move's icons, right to left.
  struct IconRow {
    uint32_t mask;
    int32_t number;
  };
  static const IconRow kIcons[5];
  // One icon shown: its number, its element and its place on the icon node.
  struct Icon {
    int32_t number;
    kxUiSprite* sprite;
    float x;
  };

  kxUiCommandHelpWindow();
  ~kxUiCommandHelpWindow() override;

  void Ctrl() override;
  void Draw() override;
  // Parts, texts and scroll bar.
  void ResetState() override;
  void ReleaseAll() override;
  void SetInputEnabled(int32_t on) override;
  void SetContent(const kxCommandHelpContent& content);
  // Shows the content window and starts opening.
  virtual void Show();

  bool IsShowing() const { return showing_ != 0; }
  int32_t GetFirstLine() const { return firstLine_; }
  int32_t GetLineCount() const;
  const zokxVector<Icon>& GetIcons() const { return icons_; }
  kxUiKeyHelpApp* GetKeyHelp() const { return keyHelp_; }
  kxUiScrollFontApp* GetTitle() const { return title_; }
  kxUiScrollFontApp* GetNotation() const { return notation_; }
  kxUiPagedText* GetDescription() const { return description_; }
  kxUiScrollBarApp* GetScrollBar() const { return scrollBar_; }

  // Places icons of the given widths right to left from x 0: each x is the
  // previous one minus the icon's width.
  static void PlaceRightToLeft(zokxVector<Icon>& icons, const float* widths);

 protected:
  void OnOpenStart() override;
  void OnOpening() override;
  void OnOpen() override;
  void OnClosed() override;
  // Moves the first line by one (dir +1 down, -1 up) when the text can
  // scroll; true when it moved.
  virtual bool ScrollBy(int32_t dir);
  virtual int32_t VisibleUnits() const { return kVisibleLines; }
  virtual int32_t ScrollUnits() const { return GetLineCount(); }
  void RemoveIcons();
  void PlayRoot(float speed, bool fromStart);
  bool RootEnded() const;

  int32_t firstLine_ = 0;
  int32_t showing_ = 0;
  kxUiScrollBarApp* scrollBar_ = nullptr;
  kxUiKeyHelpApp* keyHelp_ = nullptr;
  kxUiFontApp* attention_ = nullptr;
  kxUiScrollFontApp* title_ = nullptr;
  kxUiScrollFontApp* notation_ = nullptr;
  kxUiPagedText* description_ = nullptr;
  zokxVector<Icon> icons_;
};
