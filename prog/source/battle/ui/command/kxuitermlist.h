#pragma once
// The glossary of the game's battle terms, opened from the battle pause
// menu and from the options outside battle: the terms of one of three
// pages, eight rows at a time; decide opens the term help window with the
// term's title, its explanation and, for some terms, a picture.

#include <cstdint>

#include "battle/ui/command/kxcommandlistparam.h"
#include "battle/ui/command/kxuicommandhelpwindow.h"
#include "std/zokxvector.h"
#include "system/ui/cmn/kxuilistpointer.h"
#include "system/ui/kxuicmnbase.h"

class kxUiFontApp;
class kxUiKeyHelpApp;
class kxUiScrollBarApp;
class kxUiScrollFontApp;
class kxUiSprite;

// The help window of one term: the command help window's behaviour with a
// picture above the text (the two scroll together) or the text alone in
// eight lines.
class kxUiTernHelpWindow : public kxUiCommandHelpWindow {
 public:
  enum TermPart : int32_t { kTermContent = 3, kTermPartCount = 4 };
  static constexpr int32_t kVisibleUnits = 8;
  static constexpr int32_t kPictureUnits = 4;
  static constexpr float kLineSpacing = 9.0f;
  static constexpr float kGlyphSize = 24.0f;

  kxUiTernHelpWindow() = default;
  ~kxUiTernHelpWindow() override;

  void ResetState() override;
  void ReleaseAll() override;
  void SetContent(const kxTermListEntry& term);
  void Show() override;

  bool HasPicture() const { return picture_ != nullptr; }
  kxUiSprite* GetPicture() const { return picture_; }
  // Where the text stands: "dmy_term_txt" with a picture (or a missing
  // one), else "dmy_command_icon".
  const char* GetTextNode() const { return textNode_; }
  int32_t GetScrollUnits() const { return ScrollUnits(); }

 protected:
  bool ScrollBy(int32_t dir) override;
  int32_t VisibleUnits() const override { return kVisibleUnits; }
  int32_t ScrollUnits() const override;

 private:
  kxUiSprite* picture_ = nullptr;
  const char* textNode_ = "dmy_command_icon";
};

class kxUiTermList : public kxUiCmnBase {
 public:
  static constexpr int32_t kPageCount = 3;
  static constexpr const char* const kPageNames[kPageCount] = {"btlcmd_m_000", "btlcmd_m_001", "btlcmd_m_002"};
  static constexpr int32_t kPageLayouts[4] = {1, 1, 1, 0};
  enum Part : int32_t {
    kRoot = 0,
    kBackground = 1,
    kWindow = 2,
    kArrowL = 3,
    kArrowR = 4,
    kKeyL = 5,
    kKeyR = 6,
    kPartCount = 7
  };
  struct Layout {
    int32_t rows;
    const char* bar;
    const char* node;
    float step;
    const char* textNode;
  };
  static const Layout kLayouts[2];
  struct RowRecord {
    kxUiObject* bar = nullptr;
    kxUiScrollFontApp* name = nullptr;
    kxUiScrollFontApp* second = nullptr;
  };

  kxUiTermList();
  kxUiTermList(const char* ctrlName, int32_t ctrlPriority, uint32_t ctrlMask, const char* drawName,
               int32_t drawPriority, uint32_t drawMask);
  ~kxUiTermList() override;

  void Ctrl() override;
  void Draw() override;
  void ResetState() override;
  void ReleaseAll() override;
  void RequestOpenClose(int32_t kind) override;
  void SetInputEnabled(int32_t on) override;
  // Set by the scene before the reset: opened from the battle pause.
  void SetInBattle(bool on) { inBattle_ = on ? 1 : 0; }

  int32_t GetCursor() const { return cursor_.value; }
  int32_t GetEntryCount() const { return cursor_.count; }
  int32_t GetTop() const { return top_; }
  int32_t GetPage() const { return page_; }
  bool IsInBattle() const { return inBattle_ != 0; }
  kxUiTernHelpWindow* GetHelpWindow() const { return helpWindow_; }
  kxUiKeyHelpApp* GetKeyHelp() const { return keyHelp_; }
  const RowRecord& GetRow(int32_t layout, int32_t j) const;
  // The title (0), the page's name (1) and the page ratio (2).
  kxUiFontApp* GetText(int32_t i) const { return texts_[i < 0 || i >= 3 ? 0 : i]; }

 protected:
  void OnOpenStart() override;
  void OnOpening() override;
  void OnOpen() override;
  void OnClosed() override;

 private:
  void EnterPage();
  void LayoutHeader();
  void LayoutRows();
  void Close();
  void MoveCursor(int32_t dir, bool freshPress);

  kxUiScrollBarApp* scrollBar_ = nullptr;
  kxUiKeyHelpApp* keyHelp_ = nullptr;
  kxUiTernHelpWindow* helpWindow_ = nullptr;
  kxUiListPointer* selectList_ = nullptr;
  kxUiListPointer::IndexRecord cursor_{0, 0, 1};
  kxUiListPointer::IndexRecord pointerRow_{0, 0, 0};
  int32_t page_ = 0;
  int32_t pageCount_ = kPageCount;
  int32_t pageWrap_ = 1;
  int32_t top_ = 0;
  int32_t inBattle_ = 0;
  kxUiFontApp* texts_[3] = {};
  zokxVector<RowRecord> rows_[2];
  zokxVector<const kxTermListEntry*> terms_;
  int32_t scrollBarVisible_ = 0;
};
