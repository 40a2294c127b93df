#include "mode/customcard/kxuiselectlistscroll.h"

#include "memory/zokxmemory.h"
#include "system/ui/cmn/kxuiscrollfontapp.h"
#include "system/ui/draw/kxuifontapp.h"
#include "ui/kxmessagetext.h"

namespace {

constexpr int32_t kRowLayer = 5;
// The scrolling text's preset without the help window behind it: a row
// stands in the list's own window.
constexpr int32_t kRowPreset = 2;

}  // namespace

kxUiSelectListScroll::kxUiSelectListScroll() {
  SetVisibleRows(kVisibleRows, true);
  spacing = kRowSpacing;
}

kxUiSelectListScroll::~kxUiSelectListScroll() { DeleteRows(); }

void kxUiSelectListScroll::DeleteRows() {
  PushHeap();
  for (kxUiScrollFontApp* row : rowElements_)
    if (row != nullptr) zokxDestroy(row);
  PopHeap();
  rowElements_.clear();
  scrolling_.clear();
  shown_.clear();
}

void kxUiSelectListScroll::ClearAll() {
  DeleteRows();
  rowTexts_.clear();
  Clear();
}

void kxUiSelectListScroll::SetRowLimit(int32_t n) { SetVisibleRows(n, true); }

void kxUiSelectListScroll::AddRow(const char* textIn, int32_t byId, int32_t clear) {
  if (clear != 0) rowTexts_.clear();
  kxUiSelectListApp::AddRow(textIn, byId, clear);
  const char* looked = byId != 0 ? kxGetText(textIn) : textIn;
  rowTexts_.push_back(looked != nullptr ? looked : "");
  const int32_t limit = GetRowCount();
  if (limit <= static_cast<int32_t>(rowElements_.size())) return;
  PushHeap();
  kxUiScrollFontApp* row = ZOKX_NEW kxUiScrollFontApp();
  PopHeap();
  if (row == nullptr) return;
  row->Create(kRowPreset, 0, kRowLayer);
  row->SetText(rowTexts_.back().c_str());
  row->areaWidth = GetRowWidth();
  row->SetPosition(0.0f, 0.0f, depth_);
  row->SetScrollEnable(0);
  row->ResetScroll();
  rowElements_.push_back(row);
  scrolling_.push_back(false);
  shown_.push_back(rowTexts_.back());
}

void kxUiSelectListScroll::SetDepth(float z) {
  depth_ = z;
  if (text != nullptr) text->SetPosition(0.0f, 0.0f, z - 10.0f);
}

void kxUiSelectListScroll::SetFixedWidth(float w) {
  fixedWidth_ = w;
  hasFixedWidth_ = true;
  for (kxUiScrollFontApp* row : rowElements_) row->areaWidth = w;
}

void kxUiSelectListScroll::SetWindowWidth(float w) {
  widthFromWindow_ = w;
  if (hasFixedWidth_) return;
  for (kxUiScrollFontApp* row : rowElements_) row->areaWidth = 0.98f * w;
}

void kxUiSelectListScroll::Measure(zokxVector2* out, int32_t countVisible) {
  if (out == nullptr) return;
  kxUiSelectListApp::Measure(out, countVisible);
  if (hasFixedWidth_) out->x = fixedWidth_;
}

void kxUiSelectListScroll::LayoutRows() {
  if (rowElements_.empty()) return;
  const int32_t first = cursor - windowRow;
  const float w = hasFixedWidth_ ? fixedWidth_ : widthFromWindow_;
  const float fontHeight = text != nullptr ? text->GetDrawSize().y : 0.0f;
  // The rows stack down from the list's first position (the window puts
  // it at the top of its list area), as the base list prints its rows.
  const zokxVector2 start = positions.empty() ? zokxVector2(0.0f, 0.0f) : positions[0];
  float sum = 0.0f;
  const int32_t verticalAlign = text != nullptr ? text->GetAnchor() % 3 : 0;
  for (size_t j = 0; j < rowElements_.size(); ++j) {
    kxUiScrollFontApp* row = rowElements_[j];
    const int32_t item = first + static_cast<int32_t>(j);
    const bool has = item >= 0 && item < static_cast<int32_t>(rowTexts_.size());
    shown_[j] = has ? rowTexts_[static_cast<size_t>(item)] : std::string();
    row->SetText(shown_[j].c_str());
    zokxVector2 at(0.0f, 0.0f);
    if (positionMode == 0) {
      at = zokxVector2(start.x - w / 2.0f, start.y + fontHeight / 2.0f + sum);
      sum += fontHeight + spacing;
    } else if (RowPlace(static_cast<int32_t>(j), &at)) {
      at = zokxVector2(at.x - w / 2.0f, at.y + fontHeight / 2.0f);
    }
    row->SetPosition(at.x, at.y, depth_ - 10.0f);
    // A row keeps its left edge at x and follows the list font's vertical
    // alignment about its line's middle.
    if (kxUiFontApp* rowText = row->GetText()) rowText->SetAnchor(verticalAlign);
  }
}

void kxUiSelectListScroll::Ctrl() {
  if (visible == 0 || itemCount == 0 || enabled == 0) return;
  kxUiSelectListApp::Ctrl();
  const int32_t cursorRow = windowRow;
  for (size_t k = 0; k < rowElements_.size(); ++k) {
    const bool atCursor = static_cast<int32_t>(k) == cursorRow;
    if (atCursor == scrolling_[k]) continue;
    // The arriving row starts over from its beginning; the leaving one
    // stops and goes back to it.
    rowElements_[k]->SetScrollEnable(atCursor ? 1 : 0);
    rowElements_[k]->ResetScroll();
    scrolling_[k] = atCursor;
  }
  LayoutRows();
  for (kxUiScrollFontApp* row : rowElements_) row->Ctrl();
}

void kxUiSelectListScroll::Draw() {
  if (visible == 0 || itemCount == 0) return;
  kxUiSelectListApp::Draw();
  for (kxUiScrollFontApp* row : rowElements_) row->Draw();
}
