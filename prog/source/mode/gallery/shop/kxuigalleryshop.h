#pragma once
// The shop screen of one category: the category's items page by page, each
// row with its price in gold, a purchased label and a new mark, the cursor
// item's description and (art, models) its thumbnail. Decide buys the
// cursor item after a yes/no question; the buy-together key takes the
// page's items in display order while the gold lasts and asks once for the
// total. A purchase marks the items bought, re-evaluates the collection
// count once and takes the price through the gold window. Nine named
// states; the scene deletes the screen once it reaches "End".

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "mode/story/kxuiobjectbaseforstory.h"
#include "ui/kxuitaskbase.h"

#include "system/ui/cmn/kxuilistpointer.h"

class kxFileLoadListForUi;
class kxGalleryShopSelectBase;
class kxUiDialogApp;
class kxUiFontApp;
class kxUiScrollBarApp;
class kxUiScrollFontApp;
class kxUiScrollText;
class kxUiSelectWindowApp;
class kxUiSprite;
class kxUiXoWindow;

class kxUiGalleryShop : public kxUiTaskBase {
 public:
  static constexpr const char* kClassName = "kxUiGalleryShop";
  static constexpr const char* kFile = "data/ui/support_menu/support_menu.tgbin";
  static constexpr const char* kTextFile = "data/ui/support_menu/LANG/support_menu_txt.tgbin";
  static constexpr int32_t kPartCount = 15;
  enum Part : int32_t {
    kPartIn = 0,
    kPartWindow = 1,
    kPartTitleWindow = 4,
    kPartKeyL = 5,
    kPartKeyR = 6,
    kPartCursor = 7,
    kPartTitleIn = 8,
    kPartTitleArt = 9,
    kPartSideWindow = 13,
    kPartGoldIn = 14,
  };
  enum State : int32_t {
    kIn = 0,
    kOut,
    kEnd,
    kMainSelect,
    kMainConfirm,
    kMainSelectPage,
    kTogetherList,
    kTogetherConfirm,
    kTogetherError,
    kStateCount
  };
  static constexpr uint32_t kTogetherBit = 0x1000u, kPageWindowBit = 0x8000u;
  static constexpr uint32_t kPrevPageBit = 0x400u, kNextPageBit = 0x800u;
  static constexpr uint32_t kUpBit = 16u, kDownBit = 64u;
  static constexpr uint32_t kGuideOpen = 0x0AFCA96Cu, kGuideAsk = 0x1495CEB3u, kGuideBought = 0x70DC2E14u,
                            kGuideDeclined = 0xB526CDA2u, kGuideLeave = 0xE5664BC6u;

  // What one visible row shows.
  struct Row {
    bool filled = false;
    int32_t item = -1;
    bool white = true;
    bool newShown = false;
    bool purchased = false;
    // The name's and price's style bit 6: only for an item that can be bought.
    bool emphasised = false;
    std::string name;
    std::string price;
  };

  kxUiGalleryShop();
  ~kxUiGalleryShop() override;

  // The parts, rows and list of the category (1 music, 2 models, 3 voices,
  // any other art); the state table starts in "In".
  void Open(int32_t category);
  // Clears the mark under the cursor, deletes the list, releases the
  // thumbnail files.
  void Close();
  void Ctrl() override;
  void Draw() override;

  int32_t GetState() const { return state_; }
  static const char* StateName(int32_t state);
  bool IsEnd() const { return state_ == kEnd; }
  int32_t GetCategory() const { return category_; }
  int32_t GetVisibleRows() const { return visibleRows_; }
  int32_t GetCursor() const { return cursor_; }
  int32_t GetWindowRow() const { return windowRow_; }
  int32_t GetPage() const { return page_; }
  int32_t GetPageCount() const;
  int32_t GetItemCount() const;
  const std::vector<Row>& GetRows() const { return rows_; }
  const std::string& GetDescription() const { return description_; }
  const std::string& GetPageTitle() const { return pageTitle_; }
  bool ArePageKeysShown() const { return pageKeysShown_; }
  kxGalleryShopSelectBase* GetList() const { return list_.get(); }
  const std::vector<int32_t>& GetSelection() const { return selection_; }
  int32_t GetTotal() const { return total_; }
  int32_t GetCollectionReports() const { return collectionReports_; }
  kxUiSelectWindowApp* GetConfirm() const { return confirm_; }
  kxUiSelectWindowApp* GetListWindow() const { return listWindow_; }
  kxUiDialogApp* GetErrorDialog() const { return error_; }
  const char* GetErrorTextId() const { return errorTextId_; }
  static constexpr const char* kNothingAffordableText = "gallery_shop_sys012";
  static constexpr const char* kShortOfGoldText = "gallery_shop_sys013";
  kxUiObject* GetPart(int32_t row) const { return parts_.GetPart(row); }
  const std::string& GetShownThumbnail() const { return thumbnailNode_; }
  // Row r's (from 0) purchased label, new mark and check mark; null when the
  // layout lacks them.
  kxUiObject* GetPurchasedLabel(int32_t row) const { return RowElement(rowLabels_, row); }
  kxUiObject* GetNewMark(int32_t row) const { return RowElement(rowNewMarks_, row); }
  kxUiObject* GetCheckMark(int32_t row) const { return RowElement(rowChecks_, row); }
  // Row r's name (a scrolling text) and price; null outside the rows.
  kxUiScrollFontApp* GetNameText(int32_t row) const {
    return row >= 0 && row < static_cast<int32_t>(nameTexts_.size()) ? nameTexts_[row] : nullptr;
  }
  kxUiFontApp* GetPriceText(int32_t row) const {
    return row >= 0 && row < static_cast<int32_t>(priceTexts_.size()) ? priceTexts_[row] : nullptr;
  }
  kxUiFontApp* GetPageTitleText() const { return pageTitleText_; }
  kxUiScrollText* GetDescriptionText() const { return descriptionText_; }
  kxUiScrollBarApp* GetScrollBar() const { return scrollBar_; }
  // The cursor item's thumbnail once its file has loaded (art and models).
  kxUiSprite* GetThumbnail() const { return thumbnail_; }
  // The pointer's row areas, made when the opening ends.
  kxUiListPointer* GetRowPointer() const { return rowPointer_; }
  static constexpr uint32_t kGreyText = 0x505050FFu, kWhiteText = 0xFFFFFFFFu;

  // Moves the item cursor by `delta` rows within the page (no wrap), as the
  // pad and the pointer rows do.
  bool MoveCursor(int32_t delta);
  // A page step with wrap-around.
  bool ChangePage(int32_t delta);

 private:
  void RequestState(int32_t state) { requested_ = state; }
  void StepStates();
  void Enter(int32_t state);
  void Update(int32_t state);
  void Leave(int32_t state);

  void UpdateMainSelect();
  void UpdateConfirm(bool together);
  void UpdatePageWindow();
  void UpdateTogetherList();
  void UpdateOut();

  bool CanBuy(int32_t item) const;
  bool IsShort(int32_t price) const;
  // Marks the items bought, reports the collection once, takes the price.
  void Buy(const std::vector<int32_t>& items, int32_t price);
  void ChooseTogether();
  void Refresh(bool thumbnail);
  void TrackNewMark();
  void ClearMark(int32_t page, int32_t item);
  void UpdateThumbnail();
  void SetMainKeyHelp();
  // The bar of a window open over the list: its confirm, cancel and back
  // keys only (the list's own keys do nothing while it stands).
  static constexpr uint32_t kWindowConfirm = 1, kWindowCancel = 2, kWindowBack = 4;
  void SetWindowKeyHelp(uint32_t keys);
  void DeleteChildren();
  void CreateRowElements();
  void CreateTexts();
  void ShowRowElements();
  void StopNameScrolling();
  void CreateRowPointer();
  // The pointer over the rows: a move is applied at once (`moved`); true for
  // a click on a row.
  bool UpdateRowPointer(bool* moved);
  void DeleteThumbnail();
  static kxUiObject* RowElement(const std::vector<kxUiObject*>& v, int32_t row) {
    return row >= 0 && row < static_cast<int32_t>(v.size()) ? v[row] : nullptr;
  }
  kxUiSelectWindowApp* MakeYesNo(const std::string& message);

  int32_t state_ = -1, requested_ = kIn;
  int32_t frames_ = 0;
  int32_t category_ = 0;
  int32_t visibleRows_ = 10;
  int32_t cursor_ = 0, windowRow_ = 0, page_ = 0;
  int32_t seenPage_ = -1, seenItem_ = -1;
  bool pageKeysShown_ = true;
  std::unique_ptr<kxGalleryShopSelectBase> list_;
  std::vector<int32_t> selection_;
  int32_t total_ = 0;
  int32_t collectionReports_ = 0;
  std::vector<Row> rows_;
  std::string description_, pageTitle_;
  std::vector<std::string> togetherNames_, pageNames_;
  std::string confirmText_;
  std::string thumbnailFile_, thumbnailNode_;
  // The part rows stay alive with the parts, which read them.
  kxUiPartDesc partTable_[kPartCount] = {};
  kxUiObjectBaseForStory parts_;
  // Owned by the parts' element list.
  std::vector<kxUiObject*> rowChecks_, rowNewMarks_, rowLabels_;
  std::vector<kxUiFontApp*> priceTexts_;
  kxUiFontApp* pageTitleText_ = nullptr;
  kxUiSprite* thumbnail_ = nullptr;
  // Owned by the screen.
  std::vector<kxUiScrollFontApp*> nameTexts_;
  kxUiScrollText* descriptionText_ = nullptr;
  kxUiScrollBarApp* scrollBar_ = nullptr;
  kxUiListPointer* rowPointer_ = nullptr;
  kxUiListPointer::IndexRecord itemRecord_, windowRecord_;
  kxUiXoWindow* gold_ = nullptr;
  kxFileLoadListForUi* thumbnails_ = nullptr;
  kxUiSelectWindowApp* confirm_ = nullptr;
  kxUiSelectWindowApp* listWindow_ = nullptr;
  kxUiSelectWindowApp* pageWindow_ = nullptr;
  kxUiDialogApp* error_ = nullptr;
  // The text the error dialog shows: no item affordable together, or the
  // one under the cursor short of gold.
  const char* errorTextId_ = kNothingAffordableText;
};
