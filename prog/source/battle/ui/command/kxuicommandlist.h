#pragma once
// The move list of one side's fighter, opened from the battle pause menu:
// the fighter's moves from the command-list table on one or more pages,
// five rows at a time, grouped under section headings; each row shows the
// move's name, its command notation, its icons and, in practice, a check
// mark that picks the move the practice overlay asks for. Decide opens the
// move's help window, one button switches to the basic controls and back,
// another shows the legend of the notation symbols.
//
// Rows stand 82 apart; each change of section between two rows adds a gap
// of 37.5 (summed, cut to whole units) for the heading. When the cursor's
// row would stand below 350 the rows are laid out upwards from the cursor
// instead (bottom-aligned) and stay so until the cursor comes back above
// the top or to the first move.

#include <cstdint>

#include "battle/ui/command/kxcommandlistparam.h"
#include "std/zokxvector.h"
#include "system/ui/cmn/kxuilistpointer.h"
#include "system/ui/kxuicmnbase.h"

class kxUiBasicCommandList;
class kxUiCommandHelpWindow;
class kxUiFontApp;
class kxUiKeyHelpApp;
class kxUiScrollBarApp;
class kxUiScrollFontApp;
class kxUiSprite;

class kxUiCommandList : public kxUiCmnBase {
 public:
  static constexpr int32_t kRows = 5;
  static constexpr int32_t kKinds = 7;
  static constexpr int32_t kLists = 15;
  static constexpr float kRowStep = 82.0f;
  static constexpr float kHeadingGap = 37.5f;
  static constexpr float kBottomAlignY = 350.0f;
  enum Part : int32_t {
    kRoot = 0,
    kBackground = 1,
    kWindow = 2,
    kArrowL = 3,
    kArrowR = 4,
    kKeyL = 5,
    kKeyR = 6,
    kCaption = 7,
    kHeading0 = 8,  // heading bars of slots 0..5: parts 8..13
    kPartCount = 14,
  };
  enum Text : int32_t { kCharaName = 0, kListType = 1, kPageText = 2, kLegendLeft = 3, kLegendRight = 4, kTexts = 6 };
  // A section kind's row bar, heading title and heading slot.
  struct Section {
    const char* rowBar;
    const char* title;
    int32_t slot;
  };
  static const Section kSections[kKinds];  // kinds 1..7
  static const char* const kPageNames[kLists];

  struct PageEntry {
    int32_t listIndex;  // place in the fighter's (or support's) list
    const kxCommandListEntry* entry;
    int32_t kind;
  };
  struct Page {
    int32_t listNumber;
    zokxVector<PageEntry> entries;
  };
  struct RowRecord {
    kxUiObject* base = nullptr;
    kxUiObject* check = nullptr;
    kxUiScrollFontApp* name = nullptr;
    kxUiScrollFontApp* notation = nullptr;
    kxUiObject* kindBars[kKinds] = {};
    float y = 0.0f;
    bool shown = false;
    zokxVector<kxUiSprite*> icons;
  };

  kxUiCommandList();
  // With the window's two frame tasks.
  kxUiCommandList(const char* ctrlName, int32_t ctrlPriority, uint32_t ctrlMask, const char* drawName,
                  int32_t drawPriority, uint32_t drawMask);
  ~kxUiCommandList() override;

  void Ctrl() override;
  void Draw() override;
  // Set-up: side, fighter, check mode, parts, rows, texts, key help, pages.
  void ResetState() override;
  void ReleaseAll() override;
  // 0 enters the open start (state 1); other kinds as the base.
  void RequestOpenClose(int32_t kind) override;
  void SetInputEnabled(int32_t on) override;

  // The fighter's pages: its entries by fighter id (13, 20, 31, 88, 99,
  // 100) or else by battle style, the support character's kind-7 entries
  // added to every list that has entries, each list ordered by kind.
  static void BuildPages(const zokxVector<const kxCommandListEntry*>& own,
                         const zokxVector<const kxCommandListEntry*>& support, int32_t charaId, int32_t style,
                         zokxVector<Page>* pages);
  // The battle style of a fighter's parameter row (0 for a fighter without
  // a row: such a fighter lists only by its id).
  static int32_t GetFighterStyle(int32_t charaId);

  int32_t GetCharaId() const { return charaId_; }
  int32_t GetCursor() const { return cursor_.value; }
  int32_t GetEntryCount() const { return cursor_.count; }
  int32_t GetTop() const { return top_; }
  int32_t GetPage() const { return page_; }
  int32_t GetPageCount() const { return pageCount_; }
  int32_t GetCheckedIndex() const { return checkedIndex_; }
  bool IsCheckMode() const { return checkMode_ != 0; }
  bool IsBasicShown() const { return basicShown_ != 0; }
  bool IsBottomAligned() const { return bottomAligned_ != 0; }
  int32_t GetEmptyAbove() const { return emptyAbove_; }
  bool IsLegendShown() const { return legendShown_ != 0; }
  const zokxVector<Page>& GetPages() const { return pages_; }
  const RowRecord& GetRow(int32_t r) const { return rows_[r < 0 || r >= kRows ? 0 : r]; }
  kxUiBasicCommandList* GetBasicList() const { return basicList_; }
  kxUiCommandHelpWindow* GetHelpWindow() const { return helpWindow_; }
  kxUiKeyHelpApp* GetKeyHelp() const { return keyHelp_; }
  kxUiFontApp* GetText(int32_t i) const { return texts_[i < 0 || i >= kTexts ? 0 : i]; }
  // The heading bar part drawn for a kind (null for kinds outside 1..7).
  kxUiObject* GetHeadingBar(int32_t kind) const;
  // The title text on that bar (null for kinds outside 1..7).
  kxUiFontApp* GetHeadingTitle(int32_t kind) const;

 protected:
  void OnOpenStart() override;
  void OnOpening() override;
  void OnOpen() override;
  void OnClosed() override;

 private:
  void CreateRows();
  void CreateLegend();
  void ShowLegend(bool on);
  void FillKeyHelp();
  void EnterPage();
  void LayoutHeader();
  void LayoutRows(int32_t depth = 0);
  void LayoutChecks();
  void SetHeadingDrawn(int32_t kind, bool on);
  void PlaceIcons(RowRecord& row, uint32_t flags);
  void MoveCursor(int32_t dir, bool freshPress);
  void Close();
  const PageEntry* EntryAt(int32_t index) const;
  float RowBaseY() const;

  int32_t charaId_ = 0;
  int32_t side_ = 0;
  int32_t notationPad_ = 0;
  kxUiScrollBarApp* scrollBar_ = nullptr;
  kxUiKeyHelpApp* keyHelp_ = nullptr;
  kxUiBasicCommandList* basicList_ = nullptr;
  kxUiCommandHelpWindow* helpWindow_ = nullptr;
  kxUiListPointer* selectList_ = nullptr;
  kxUiListPointer::IndexRecord cursor_{0, 0, 1};
  kxUiListPointer::IndexRecord pointerRow_{0, 0, 0};
  int32_t page_ = 0;
  int32_t pageCount_ = 0;
  int32_t pageWrap_ = 1;
  int32_t top_ = 0;
  int32_t legendShown_ = 0;
  int32_t checkMode_ = 0;
  int32_t checkedIndex_ = -1;
  int32_t basicShown_ = 0;
  int32_t bottomAligned_ = 0;
  int32_t emptyAbove_ = 0;
  kxUiFontApp* texts_[kTexts] = {};
  RowRecord rows_[kRows];
  zokxVector<Page> pages_;
  const zokxVector<PageEntry>* currentPage_ = nullptr;
  kxUiFontApp* headingTitles_[7] = {};
  int32_t scrollBarVisible_ = 0;
};
