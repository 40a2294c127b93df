#pragma once
// The main mode's reward list: what can be earned and what was earned
// already. From the board it lists the cumulative rewards on three pages
// (cleared panels, achieved missions, completed parts); from a panel's
// scenario select it lists the panel's four missions on one page. Each row
// shows a title, the reward's description, its icon, an acquired stamp and,
// for an acquired item, a greyed colour. The player moves the cursor over
// at most five shown rows, turns pages, sorts, opens the thumbnail of an
// item reward or the reward tutorial, and closes the list. The list only
// reads the progress; it never grants.

#include <cstdint>
#include <string>
#include <vector>

#include "system/ui/cmn/kxuilistpointer.h"
#include "system/ui/kxuicmnbase.h"

class kxUiAnm;
class kxUiFontApp;
class kxUiKeyHelpApp;
class kxUiMainModeRewardSortWindow;
class kxUiMainModeThumbnail;
class kxUiScrollBarApp;
class kxUiScrollFontApp;
class kxUiTutorial;

struct RewardListItem {
  std::string title;
  std::string rewardText;
  std::string label;
  int32_t rewardKind = 0;
  std::string image;
  int32_t acquired = 0;
};

class kxUiMainModeRewardList : public kxUiCmnBase {
 public:
  static constexpr const char* kMainFile = "data/ui/main_mode/main.tgbin";
  static constexpr const char* kTextFile = "data/ui/main_mode/LANG/main_txt.tgbin";
  static constexpr const char* kCmnFile = "data/ui/cmn/cmn.tgbin";
  static constexpr const char* kPointerLayout = "kxUiMainModeRewardList";
  static constexpr const char* kTutorialName = "MAIN_MODE_REWARD";
  static constexpr const char* kTutorialShared = "MainmodeRewardShowTutorial";
  // Page types: the current panel's missions, cleared-panel, achieved-mission
  // and part-completion rewards.
  enum PageType : uint8_t { kPageMissions = 2, kPageCleared = 3, kPageAchieved = 5, kPageParts = 6 };
  enum Element : int32_t {
    kOpening = 0,
    kBackdrop = 1,
    kWindow = 2,
    kPageKeyLeft = 3,
    kPageKeyRight = 4,
    kCaption = 5,
    kDimmer = 6,
    kElementCount = 7
  };
  static constexpr int32_t kScreenRows = 5;
  // The tutorial-shown flag of the reward tutorial.
  static constexpr int32_t kTutorialFlag = 10;
  static constexpr uint32_t kGreyed = 0xa0a0a0ffu, kWhite = 0xffffffffu;
  // The bits the list reads beside decide and cancel.
  static constexpr uint32_t kUpBit = 0x10, kDownBit = 0x40, kPrevPageBit = 0x400, kNextPageBit = 0x800, kTipsBit = 8,
                            kSortBit = 0x1000, kThumbnailBit = 0x8000;
  static constexpr int32_t kCursorSound = 0, kDecideSound = 1, kCancelSound = 2;

  kxUiMainModeRewardList();
  kxUiMainModeRewardList(const char* ctrlName, int32_t ctrlPriority, uint32_t ctrlMask, const char* drawName,
                         int32_t drawPriority, uint32_t drawMask);
  ~kxUiMainModeRewardList() override;

  // Once per screen: the pages ([3, 5, 6] when cumulative, else [2]), the
  // elements, the five screen rows, the texts and bars, the first page.
  void Setup(bool cumulative);
  // Starts the opening on the first page.
  void Open();
  // Page 0 of the pages, its header, its rows and the shown rows.
  void Refresh();
  // The cursor row's reward has a picture (kinds 1, 3, 6, 7).
  bool HasThumbnail() const;
  // The description of a reward; kind 4 appends a further character to a
  // text it already began, every other kind replaces the text.
  static void BuildRewardText(std::string& text, int32_t kind, const char* item, int32_t gold);

  void Ctrl() override;
  void Draw() override;
  void ReleaseAll() override;

  // The rows of the current page and the list's view of them.
  const std::vector<RewardListItem>& GetRows() const { return rows_; }
  int32_t GetRowCount() const { return static_cast<int32_t>(rows_.size()); }
  int32_t GetCursor() const { return cursor_; }
  int32_t GetTop() const { return top_; }
  int32_t GetScreenRow() const { return screenRow_; }
  int32_t GetShownRows() const { return shownRows_; }
  int32_t GetPage() const { return page_; }
  int32_t GetPageCount() const { return static_cast<int32_t>(pages_.size()); }
  int32_t GetPageType() const { return pages_.empty() ? 0 : pages_[static_cast<size_t>(page_)]; }
  bool IsOpenFlagSet() const { return openFlag_ != 0; }
  kxUiKeyHelpApp* GetKeyHelp() const { return keyHelp_; }
  kxUiTutorial* GetTutorial() const { return tutorial_; }
  kxUiMainModeRewardSortWindow* GetSortWindow() const { return sortWindow_; }
  kxUiMainModeThumbnail* GetThumbnail() const { return thumbnail_; }
  kxUiScrollFontApp* GetPageName() const { return pageName_; }
  kxUiScrollFontApp* GetHeader() const { return header_; }
  kxUiFontApp* GetPageNumber() const { return pageNumber_; }
  // A screen row's parts.
  struct ScreenRow {
    kxUiAnm* bar = nullptr;
    kxUiAnm* icon = nullptr;
    kxUiAnm* stamp = nullptr;
    kxUiScrollFontApp* title = nullptr;
    kxUiScrollFontApp* reward = nullptr;
    kxUiFontApp* label = nullptr;
    int32_t shown = 0;
    uint32_t colour = kWhite;
  };
  const ScreenRow& GetScreenRowParts(int32_t i) const { return screen_[i]; }

  // Sort order (0 acquired first, 1 not acquired first, 3 list order) and
  // whether the missions page leaves out the gold rows of item rewards.
  int32_t sortOrder = 3;
  int32_t goldRowFlag = 0;

 protected:
  void OnOpenStart() override;
  void OnOpening() override;
  void OnOpen() override;
  void OnClosed() override;

 private:
  void BuildRows();
  void BuildMissionRows(std::vector<RewardListItem>& acquired, std::vector<RewardListItem>& notAcquired);
  void BuildCumulativeRows(int32_t type, std::vector<RewardListItem>& acquired,
                           std::vector<RewardListItem>& notAcquired);
  void BuildPartRows(std::vector<RewardListItem>& acquired, std::vector<RewardListItem>& notAcquired);
  void RefreshHeader();
  void RefreshScreenRows();
  void RebuildKeyHelp();
  void CreateScreenRows();
  void CreateTexts();
  // The caption behind the header help line, fitted to its text.
  void PlaceCaption();
  void CreateRowSelector();
  void ShowTutorial();
  void StartClosing();
  void StepCursor(int32_t delta, bool pressed);
  void ScrollToCursor(int32_t direction);
  void PointerInput(uint32_t* pressed);
  kxUiAnm* ElementAnm(int32_t index) const;

  std::vector<uint8_t> pages_;
  int32_t page_ = 0;
  std::vector<RewardListItem> rows_;
  int32_t cursor_ = 0;
  int32_t top_ = 0;
  int32_t screenRow_ = 0;
  int32_t shownRows_ = 0;
  int32_t openFlag_ = 0;
  int32_t cumulative_ = 0;
  int32_t built_ = 0;
  int32_t scrollBarEnabled_ = 0;
  ScreenRow screen_[kScreenRows];
  kxUiScrollFontApp* pageName_ = nullptr;
  kxUiFontApp* pageNumber_ = nullptr;
  kxUiScrollFontApp* header_ = nullptr;
  kxUiScrollBarApp* scrollBar_ = nullptr;
  kxUiKeyHelpApp* keyHelp_ = nullptr;
  kxUiListPointer* rowSelector_ = nullptr;
  kxUiMainModeRewardSortWindow* sortWindow_ = nullptr;
  kxUiMainModeThumbnail* thumbnail_ = nullptr;
  kxUiTutorial* tutorial_ = nullptr;
  // The row selector's records: the cursor and the highlighted screen row.
  kxUiListPointer::IndexRecord selectorCursor_{0, 0, 1};
  kxUiListPointer::IndexRecord selectorRow_{0, 0, 0};
};
