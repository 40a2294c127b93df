#pragma once
// The support window: the shop in which the player buys support items with
// gold before a story battle. Seven visible rows of offered items with their
// prices (grey when the item cannot be bought now) and a SET label on the
// chosen ones, the picture and description of the item under the cursor
// and the player's gold. A decide runs the item's support function and
// answers its payment hand-shake; leaving hands the chosen items to the
// duel. The guide variant comments on opening, deciding, buying and
// leaving.
//
// Phases: 0 loading (waits for the preloaded files), 1 opening, 2
// selecting, 3 closing; IsClosed once the closing has played.

#include <cstdint>
#include <string>
#include <vector>

#include "math/zokxvector.h"
#include "mode/story/kxuiobjectbaseforstory.h"
#include "system/ui/kxuicmnbase.h"
#include "ui/kxuiselect.h"

class kxFileLoadListForUi;
class kxSupportFunction;
class kxUiAnm;
class kxUiFontApp;
class kxUiKeyHelpApp;
class kxUiListPointer;
class kxUiScrollBarApp;
class kxUiScrollFontApp;
class kxUiXoWindow;
struct kxDatabaseSupportItemRecord;

// The four files the window needs, into the process-wide preload list of
// the story mission screen; and their release.
void PreloadSupportWindowFiles();
void ReleaseSupportWindowFiles();

class kxUiStorySupportWindow : public kxUiCmnBase {
 public:
  static constexpr const char* kCmnFile = "data/ui/cmn/cmn.tgbin";
  static constexpr const char* kMenuFile = "data/ui/support_menu/support_menu.tgbin";
  static constexpr const char* kTextFile = "data/ui/support_menu/LANG/support_menu_txt.tgbin";
  static constexpr const char* kPictureFile = "data/ui/supportItem/support_char.tgbin";
  static constexpr int32_t kVisibleRows = 7;
  enum Phase : int32_t { kLoading = 0, kOpeningPhase = 1, kSelecting = 2, kClosingPhase = 3 };
  enum ScreenPart : int32_t { kWindowPart = 0, kCursorPart = 4, kAppliedPart = 5, kScreenPartCount = 6 };
  static constexpr int32_t kSoundMove = 0, kSoundConfirm = 1, kSoundOpen = 3, kSoundBack = 4, kSoundRefused = 5,
                           kSoundApplied = 52;

  // What one visible row shows.
  struct RowView {
    int32_t itemId = -1;
    std::string name;
    std::string price;
    int32_t grey = 0;
    int32_t setLabel = 0;
  };

  // No frame tasks: driven by an owner.
  kxUiStorySupportWindow() = default;
  kxUiStorySupportWindow(const char* ctrlName, int32_t ctrlPriority, uint32_t ctrlMask, const char* drawName,
                         int32_t drawPriority, uint32_t drawMask);
  ~kxUiStorySupportWindow() override;

  void Ctrl() override;
  void Draw() override;
  virtual void Reset();
  void ReleaseAll() override;
  bool IsClosed() const override { return closed_ != 0; }

  // Starts the purchase of the item under the cursor.
  virtual void Decide();
  // Plays the opening backwards.
  virtual void Close();
  virtual void OnApplied() {}
  virtual void OnCancelled() {}
  virtual bool CanFinishClosing() const { return true; }

  void SetRootOffset(const zokxVector3& offset);
  // The refusal code of the listed item at `index` (0: it can be bought).
  int32_t CheckSelectable(int32_t index) const;
  // The four files.
  static int32_t AddFiles(kxFileLoadListForUi* list);

  int32_t GetPhase() const { return phase_; }
  int32_t IsBuilt() const { return built_; }
  const std::vector<int32_t>& GetItemIds() const { return itemIds_; }
  kxUiSelectCursor& GetCursor() { return cursor_; }
  const RowView& GetRow(int32_t row) const { return rows_[row]; }
  kxSupportFunction* GetPurchase() const { return purchase_; }
  kxUiXoWindow* GetGoldWindow() const { return goldWindow_; }
  kxUiScrollBarApp* GetScrollBar() const { return scrollBar_; }
  kxUiListPointer* GetRowPointer() const { return rowPointer_; }
  kxUiObject* GetPicture() const { return picture_; }
  const std::string& GetDescription() const { return description_; }
  const zokxVector3& GetRootOffset() const { return rootOffset_; }

 protected:
  void Build();
  void BuildList();
  void RefreshRows();
  void ShowPicture();
  void SetupKeyHelp();
  void CreateRowPointer();
  // The bar and help line in use: the window's own, else the common menu's.
  kxUiKeyHelpApp* KeyHelp() const;
  kxUiScrollFontApp* HelpLine() const;
  void FrameUpdate();
  // One frame of the running purchase: its update and the window's side of
  // the hand-shake; the function is ended once it is finished.
  void UpdatePurchase();
  void Select();
  const kxDatabaseSupportItemRecord* CursorRecord() const;

  kxUiObjectBaseForStory frameParts_;
  std::vector<int32_t> itemIds_;
  kxUiSelectCursor cursor_;
  int32_t phase_ = kLoading;
  int32_t closed_ = 0;
  int32_t inputEnabled_ = 1;
  kxUiObject* picture_ = nullptr;
  kxUiXoWindow* goldWindow_ = nullptr;
  kxUiScrollBarApp* scrollBar_ = nullptr;
  // The pointer's hit areas of the seven rows, made once the opening ends.
  kxUiListPointer* rowPointer_ = nullptr;
  kxUiObject* setLabels_[kVisibleRows] = {};
  kxUiObject* newIcons_[kVisibleRows] = {};
  kxUiObjectBaseForStory rowParts_;
  kxUiFontApp* priceTexts_[kVisibleRows] = {};
  kxUiScrollFontApp* nameTexts_[kVisibleRows] = {};
  kxUiFontApp* descriptionText_ = nullptr;
  kxUiKeyHelpApp* ownKeyHelp_ = nullptr;
  kxSupportFunction* purchase_ = nullptr;
  int32_t purchasePrice_ = 0;
  int32_t itemKind_ = 2;
  int32_t built_ = 0;
  RowView rows_[kVisibleRows];
  std::string description_;
  zokxVector3 rootOffset_{0.0f, 0.0f, 0.0f};
};

class kxUiStorySupportWindowWithGuide : public kxUiStorySupportWindow {
 public:
  enum Moment : int32_t { kOpened = 0, kLeft = 1, kDecided = 2, kApplied = 3, kCancelled = 4 };

  using kxUiStorySupportWindow::kxUiStorySupportWindow;

  void Reset() override;
  void Decide() override;
  void Close() override;
  void OnApplied() override { Talk(kApplied); }
  void OnCancelled() override { Talk(kCancelled); }

  // The guide entry of a moment; 0xFFFFFFFF (-1) for one above 4.
  static uint32_t GetGuideTalkKey(int32_t moment);
  // The last line handed to the common menu's guide (0 before any).
  uint32_t GetLastGuideLine() const { return lastGuideLine_; }

 private:
  void Talk(int32_t moment);

  uint32_t lastGuideLine_ = 0;
};
