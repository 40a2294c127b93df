#pragma once
// The image viewer screen: the listed arts as a grid of thumbnails, fifteen
// a page (five columns, three rows); arts not owned are greyed, those of
// unlock kind 6 carry a lock, new ones a mark. Decide on an owned art shows
// its full image (loaded on request, at most sixteen kept); in the full
// view the shoulder buttons (0x400 / 0x800) step over owned arts only and
// 0x1 toggles the key help. A new mark clears when the full image shows or
// when the cursor leaves the art. With no listed art a warning window
// opens and the screen closes at once.

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "system/ui/kxuicmnbase.h"

class kxFileLoadListForUi;
class kxUiAnm;
class kxUiFontApp;
class kxUiSelectWindowApp;
class kxUiSprite;

class kxUiGalleryImageViewer : public kxUiCmnBase {
 public:
  static constexpr const char* kClassName = "kxUiGalleryImageViewer";
  static constexpr int32_t kColumns = 5, kRowsPerPage = 3, kPerPage = 15;
  static constexpr int32_t kPartCount = 27;
  static constexpr int32_t kMaxQueuedImages = 16;
  enum Part : int32_t {
    kTopIn = 0,
    kArrowIn = 1,
    kArrowMove = 2,
    kTitleText = 3,
    kWindow = 4,
    kKeyL = 5,
    kKeyR = 6,
    kArrowL = 7,
    kArrowR = 8,
    kBackdropPart = 9,
    kSlot0 = 10,
    kCursor = 25,
    kOverlay = 26,
  };
  enum ImageState : int32_t { kImageIdle = 0, kImageWaiting = 1, kImageShown = 2 };
  static constexpr uint32_t kPrevBit = 0x400u, kNextBit = 0x800u, kToggleHelpBit = 0x1u;
  static constexpr uint32_t kGuideOpen = 0x21DCBE94u, kGuideFull = 0xB09327B9u, kGuideGrid = 0x7569C40Fu,
                            kGuideBack = 0x7619CE47u;

  kxUiGalleryImageViewer();
  ~kxUiGalleryImageViewer() override;

  // The displayed list, the parts, the grid at page 0 and the texts.
  void Setup();
  // 0: with nothing listed the warning opens and the screen closes at
  // once; else the opening. Other kinds go to the base.
  void RequestOpenClose(int32_t kind) override;
  void Ctrl() override;
  void Draw() override;

  // The arts the viewer lists, in file order.
  void RebuildList();
  static int32_t PageCountFor(int32_t listed);
  // The usable columns and rows of the cursor's page and row.
  void UpdateUsableGrid();
  // Grid moves with wrap-around over the slots holding an art.
  void MoveColumn(int32_t d);
  void MoveRow(int32_t d);
  void ChangePage(int32_t d);
  // The full view's step to the previous or next owned art; false when
  // there is none other.
  bool StepOwned(int32_t d);

  int32_t GetListedCount() const { return static_cast<int32_t>(listed_.size()); }
  int32_t GetPage() const { return page_; }
  int32_t GetPageCount() const { return pageCount_; }
  int32_t GetRow() const { return row_; }
  int32_t GetColumn() const { return column_; }
  int32_t GetUsableRows() const { return usableRows_; }
  int32_t GetUsableColumns() const { return usableColumns_; }
  int32_t GetSlot() const { return page_ * kPerPage + row_ * kColumns + column_; }
  // The art index at the slot, -1 for none.
  int32_t GetCurrentArt() const;
  bool IsFullView() const { return fullView_ != 0; }
  int32_t GetImageState() const { return imageState_; }
  const std::deque<std::string>& GetQueue() const { return queue_; }
  kxUiSelectWindowApp* GetWarning() const { return warning_; }
  bool IsSlotNewShown(int32_t s) const;
  float GetThumbnailGrey(int32_t s) const { return s >= 0 && s < kPerPage ? slotGrey_[s] : 0.0f; }

  kxUiAnm* Part(int32_t index) const;

 protected:
  void OnOpenStart() override;
  void OnOpening() override;
  void OnOpen() override;
  void OnClosed() override;
  void WhileClosed() override {}

 private:
  void BuildPage();
  void ClearThumbnails();
  void ClearCurrentMark();
  void UpdateCursorAndTexts();
  void UpdatePageText();
  void ShowFullImage();
  void CloseFullImage();
  void TrimQueue();
  void SetGridKeyHelp();
  void SetFullKeyHelp();
  void StartClose();

  std::vector<int32_t> listed_;
  int32_t page_ = 0, pageCount_ = 1;
  int32_t row_ = 0, usableRows_ = kRowsPerPage;
  int32_t column_ = 0, usableColumns_ = kColumns;
  int32_t fullView_ = 0;
  int32_t imageState_ = kImageIdle;
  kxUiSprite* thumbnails_[kPerPage] = {};
  kxUiAnm* newMarks_[kPerPage] = {};
  kxUiAnm* locks_[kPerPage] = {};
  float slotGrey_[kPerPage] = {};
  kxUiSprite* fullImage_ = nullptr;
  int32_t fullImageArt_ = -1;
  kxUiSprite* backdrop_ = nullptr;
  kxFileLoadListForUi* images_ = nullptr;
  std::deque<std::string> queue_;
  kxUiFontApp* pageText_ = nullptr;
  kxUiFontApp* titleText_ = nullptr;
  kxUiSelectWindowApp* warning_ = nullptr;
  float fadeAlpha_ = 0.0f, fadeStep_ = 0.1f;
  int32_t fading_ = 0;
  int32_t keyHelpHidden_ = 0;
};
