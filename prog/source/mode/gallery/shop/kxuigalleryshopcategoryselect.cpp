#include "mode/gallery/shop/kxuigalleryshopcategoryselect.h"

#include "mode/gallery/shop/kxshopnewitems.h"
#include "mode/gallery/soundtest/kxsoundtestui.h"
#include "system/ui/cmn/kxuiselectlistapp.h"
#include "ui/kxuitransition.h"

const kxUiGalleryShopCategorySelect::RowInfo kxUiGalleryShopCategorySelect::kRows[kRowCount] = {
    {"gallery_shop_category000", 0, "gallery_shop_h000"}, {"gallery_shop_category003", 2, "gallery_shop_h003"},
    {"gallery_shop_category001", 1, "gallery_shop_h001"}, {"gallery_shop_category005", 3, "gallery_shop_h005"},
    {"gallery_shop_category006", 4, "gallery_shop_h007"},
};

kxUiGalleryShopCategorySelect::kxUiGalleryShopCategorySelect() = default;

void kxUiGalleryShopCategorySelect::Open(int32_t category) {
  for (int32_t i = 0; i < kRowCount; ++i) AddRow(kRows[i].textId, 1, i == 0 ? 1 : 0);
  int32_t row = 0;
  for (int32_t i = 0; i < kRowCount; ++i)
    if (kRows[i].category == category) row = i;
  if (kxUiSelectListApp* list = GetList()) {
    list->cursor = row;
    list->windowRow = 0;
  }
  lastCursor_ = row;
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
  for (int32_t i = 0; i < kRowCount; ++i) marks_[i] = open && IsShopCategoryNew(kRows[i].category);
  const int32_t cursor = GetCursor();
  if (cursor != lastCursor_ && open) ShowHelp();
  lastCursor_ = cursor;
}
