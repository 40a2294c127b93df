#include "system/ui/cmn/kxuilistpointer.h"

#include <algorithm>

#include "kxframework.h"
#include "kxscreeninputmanager.h"
#include "ui/kxuiselect.h"

namespace {

kxScreenInputManager* Pointer() { return kxFramework::Get().screenInput; }

}  // namespace

kxUiListPointer::kxUiListPointer() : rowPositions(zokxStdAllocator<zokxVector2>(GetHeapId())) { Reset(); }

void kxUiListPointer::Reset() {
  PushHeap();
  rowPositions.clear();
  PopHeap();
  rowSize = boundsSize = boundsCenter = zokxVector2(0, 0);
  cursor = nullptr;
  indexRecord = windowRecord = nullptr;
}

void kxUiListPointer::SetRowSize(float w, float h) { rowSize = zokxVector2(w, h); }

void kxUiListPointer::SetRowPosition(float x, float y, int32_t row) {
  if (row < 0) return;
  PushHeap();
  if (rowPositions.size() <= static_cast<size_t>(row)) rowPositions.resize(static_cast<size_t>(row) + 1);
  PopHeap();
  rowPositions[static_cast<size_t>(row)] = zokxVector2(x, y);
}

void kxUiListPointer::ComputeBounds() {
  if (rowPositions.empty()) return;
  float minX = rowPositions[0].x, maxX = minX, minY = rowPositions[0].y, maxY = minY;
  for (const zokxVector2& p : rowPositions) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  const float w = rowSize.x, h = rowSize.y;
  boundsSize = zokxVector2(maxX - minX + w, maxY - minY + h);
  boundsCenter = zokxVector2(minX - w / 2 + boundsSize.x / 2, minY - h / 2 + boundsSize.y / 2);
}

kxUiListPointer::View kxUiListPointer::Read() const {
  View v;
  if (cursor != nullptr) {
    v.index = cursor->cursor;
    v.count = cursor->itemCount;
    v.row = cursor->windowRow;
    v.rows = cursor->GetRowCount();
  } else if (HasRecords()) {
    v.index = indexRecord->value;
    v.count = indexRecord->count;
    v.row = windowRecord->value;
    v.rows = windowRecord->count;
  }
  return v;
}

int32_t kxUiListPointer::InBounds() const {
  kxScreenInputManager* pointer = Pointer();
  if (pointer == nullptr) return 0;
  const zokxVector2 half(boundsSize.x / 2, boundsSize.y / 2);
  return pointer->IsInRect(static_cast<int32_t>(boundsCenter.x - half.x), static_cast<int32_t>(boundsCenter.y - half.y),
                           static_cast<int32_t>(boundsCenter.x + half.x),
                           static_cast<int32_t>(boundsCenter.y + half.y));
}

int32_t kxUiListPointer::WheelStep() {
  if (wheelEnabled == 0 || InBounds() == 0) return 0;
  const View v = Read();
  if (v.rows >= v.count) return 0;
  int32_t moved = 0;
  if (cursor != nullptr) {
    cursor->WheelScroll(moved);
    return moved != 0 ? 1 : 0;
  }
  if (!HasRecords()) return 0;
  kxUiSelectCursor scratch;
  scratch.SetItemCount(v.count, true);
  scratch.SetVisibleRows(v.rows, true);
  scratch.SetCursor(v.index, v.row);
  scratch.WheelScroll(moved);
  if (moved == 0) return 0;
  indexRecord->value = scratch.cursor;
  windowRecord->value = scratch.windowRow;
  return 1;
}

int32_t kxUiListPointer::HoverStep() {
  kxScreenInputManager* pointer = Pointer();
  if (hoverEnabled == 0 || pointer == nullptr || pointer->IsActive() == 0 || InBounds() == 0) return 0;
  const View v = Read();
  const int32_t first = v.index - v.row;
  const int32_t slots = std::min(v.rows, v.count);
  for (int32_t i = 0; i < slots; ++i) {
    // Owners register their rows one by one: a slot without a position has
    // no rectangle to hit.
    if (static_cast<size_t>(i) >= rowPositions.size()) break;
    const zokxVector2& at = rowPositions[static_cast<size_t>(i)];
    const int32_t left = static_cast<int32_t>(at.x - rowSize.x / 2);
    const int32_t top = static_cast<int32_t>(at.y - rowSize.y / 2);
    const int32_t right = static_cast<int32_t>(at.x + rowSize.x / 2);
    const int32_t bottom = static_cast<int32_t>(at.y + rowSize.y / 2);
    if (pointer->IsInRect(left, top, right, bottom) == 0) continue;
    const int32_t old = v.row;
    int32_t index = -1, row = old;
    if (cursor != nullptr) {
      cursor->SetCursor(first + i, i);
      index = cursor->cursor;
      row = cursor->windowRow;
    } else if (HasRecords()) {
      windowRecord->value = row = i;
      index = first + i;
      const int32_t count = v.count;
      if (indexRecord->wrap != 0 && index >= count && index <= 2 * count - 1) {
        index -= count;
      } else if (indexRecord->wrap != 0 && index < 0 && index >= -count) {
        index += count;
      } else {
        index = std::clamp(index, 0, std::max(count - 1, 0));
      }
      indexRecord->value = index;
    }
    if (pointer->IsButtonTriggered(kxScreenInputManager::kLeftButton) != 0) clicked = index;
    if (row != old || clicked != -1) return 1;
  }
  return 0;
}

int32_t kxUiListPointer::Update() {
  clicked = -1;
  changed = 0;
  int32_t result = WheelStep();
  if (result == 0) result = HoverStep();
  changed = result;
  return result;
}
