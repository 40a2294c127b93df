#include "mode/gallery/shop/kxuigalleryshopcategoryselect.h"

#include "mode/gallery/shop/kxshopnewitems.h"
#include "mode/gallery/soundtest/kxsoundtestui.h"
#include "system/ui/cmn/kxuiselectlistapp.h"
#include "system/ui/draw/kxuifontapp.h"
#include "system/ui/kxuicmnbase.h"
#include "ui/kxmessagetext.h"
#include "ui/kxuianm.h"
#include "ui/kxuitransition.h"

namespace {
constexpr const char* kCategoryMarkFile = "data/ui/cmn/cmn.tgbin";
// The mark's half width on the layout and the room between it and its words.
constexpr float kMarkHalfWidth = 16.0f, kMarkGap = 10.0f;
// The window's own parts' layer, so that the frame does not cover them.
constexpr int32_t kCategoryMarkLayer = kxUiSelectWindowApp::kPartsLayer;
}  // namespace

const kxUiGalleryShopCategorySelect::RowInfo kxUiGalleryShopCategorySelect::kRows[kRowCount] = {
    {"gallery_shop_category000", 0, "gallery_shop_h000"}, {"gallery_shop_category003", 2, "gallery_shop_h003"},
    {"gallery_shop_category001", 1, "gallery_shop_h001"}, {"gallery_shop_category005", 3, "gallery_shop_h005"},
    {"gallery_shop_category006", 4, "gallery_shop_h007"},
};

kxUiGalleryShopCategorySelect::kxUiGalleryShopCategorySelect()
    : kxUiSelectWindowApp("kxUiGalleryShopCategorySelect@kxSceneGalleryShop::Ctrl", 28, 0,
                          "kxUiGalleryShopCategorySelect@kxSceneGalleryShop::Draw", 115, 0) {}

void kxUiGalleryShopCategorySelect::Open(int32_t category) {
  for (int32_t i = 0; i < kRowCount; ++i) AddRow(kRows[i].textId, 1, i == 0 ? 1 : 0);
  int32_t row = 0;
  for (int32_t i = 0; i < kRowCount; ++i)
    if (kRows[i].category == category) row = i;
  // Placed by the list's own rule: a window that holds every row shows
  // them all from the first, whatever row the cursor comes back on.
  if (kxUiSelectListApp* list = GetList()) list->SetCursor(row, 0);
  lastCursor_ = row;
  for (kxUiAnm*& mark : markIcons_)
    if (mark == nullptr &&
        (mark = elements.CreateAnm(kCategoryMarkFile, "cmn_new_icon00", kCategoryMarkLayer)) != nullptr) {
      mark->Play();
      mark->SetVisible(0);
    }
  ShowHelp();
}

int32_t kxUiGalleryShopCategorySelect::GetCursor() const {
  const kxUiSelectListApp* list = GetList();
  return list != nullptr ? list->cursor : 0;
}

int32_t kxUiGalleryShopCategorySelect::GetChosenCategory() const {
  const kxUiSelectListApp* list = GetList();
  if (list == nullptr || list->decided < 0 || list->decided >= kRowCount) return -1;
  return kRows[list->decided].category;
}

void kxUiGalleryShopCategorySelect::ShowHelp() {
  const int32_t row = GetCursor();
  if (row >= 0 && row < kRowCount) kxSoundTestSetHelpLine(kRows[row].helpId);
}

void kxUiGalleryShopCategorySelect::OnCtrl() {
  kxUiSelectWindowApp::OnCtrl();
  const bool open = GetPhase() == kxUiTransition::kOpened;
  // The moves made once a row is decided are the next screen's: the shop's,
  // or the gallery menu's.
  if (GetPhase() == kxUiTransition::kClosing) kxUiCmnBase::HoldMenuMoves();
  const kxUiSelectListApp* list = GetList();
  const int32_t top = list != nullptr ? list->cursor - list->windowRow : 0;
  const int32_t count = list != nullptr ? list->itemCount : 0;
  // The marks follow the visible rows: row i shows the item at top + i.
  for (int32_t i = 0; i < kRowCount; ++i) {
    const int32_t item = top + i;
    marks_[i] = open && item >= 0 && item < count && item < kRowCount && IsShopCategoryNew(kRows[item].category);
  }
  PlaceMarks();
  const int32_t cursor = GetCursor();
  if (cursor != lastCursor_ && open) ShowHelp();
  lastCursor_ = cursor;
}

// Each mark beside its row's text, on its left.
void kxUiGalleryShopCategorySelect::PlaceMarks() {
  const kxUiSelectListApp* list = GetList();
  zokxVector<zokxVector2> rows;
  if (list != nullptr) list->CollectPlainRowPositions(&rows);
  kxUiFontApp* text = list != nullptr ? list->GetTextElement() : nullptr;
  const int32_t top = list != nullptr ? list->cursor - list->windowRow : 0;
  for (int32_t i = 0; i < kRowCount; ++i) {
    kxUiAnm* mark = markIcons_[i];
    if (mark == nullptr) continue;
    mark->SetVisible(marks_[i] ? 1 : 0);
    if (!marks_[i] || static_cast<size_t>(i) >= rows.size()) continue;
    const char* rowText = kxGetText(kRows[top + i].textId);
    const zokxVector2 measure =
        text != nullptr && rowText != nullptr ? text->MeasureString(rowText) : zokxVector2(0.0f, 0.0f);
    // The rows are centred on the list's first position: the mark (kMarkHalfWidth
    // each side of its place) ends kMarkGap left of where its row's text
    // begins, 3 below the middle of the text line.
    const zokxVector2& at = rows[static_cast<size_t>(i)];
    mark->SetPosition(at.x - measure.x / 2.0f - kMarkGap - kMarkHalfWidth, at.y + measure.y / 2.0f + 3.0f,
                      position.z - 0.5f);
  }
}
