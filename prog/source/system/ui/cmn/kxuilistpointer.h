#pragma once
// Mouse control of a list drawn by its owner: the owner registers the
// centre of each visible row's hit rectangle and the size of one row; the
// pointer then moves the list's cursor to the row under it, clicks report
// the row's item, and the wheel scrolls the list while the pointer is over
// it. The cursor driven is a select cursor or, without one, two index
// records the owner keeps (the item index and the cursor's row in the
// visible window). Owners call Update once a frame and read `clicked`.

#include <cstdint>

#include "math/zokxvector.h"
#include "std/zokxstlallocator.h"
#include "std/zokxvector.h"

class kxUiSelectCursor;

class kxUiListPointer : public zokxStlAllocator {
 public:
  // An index kept by the owner: value, number of values, and whether a value
  // past either end wraps around.
  struct IndexRecord {
    int32_t value = 0;
    int32_t count = 0;
    int32_t wrap = 0;
  };

  kxUiListPointer();
  ~kxUiListPointer() override = default;
  kxUiListPointer(const kxUiListPointer&) = delete;
  kxUiListPointer& operator=(const kxUiListPointer&) = delete;

  // No rows, sizes (0, 0), no cursor and no records.
  void Reset();
  void SetRowSize(float w, float h);
  // The centre of visible row `row`'s hit rectangle.
  void SetRowPosition(float x, float y, int32_t row);
  // The rectangle around every registered row.
  void ComputeBounds();
  // 1 when the pointer moved the cursor, clicked a row or the wheel
  // scrolled the list this frame.
  int32_t Update();

  kxUiSelectCursor* cursor = nullptr;
  IndexRecord* indexRecord = nullptr;
  IndexRecord* windowRecord = nullptr;
  zokxVector2 rowSize{0, 0};
  zokxVector<zokxVector2> rowPositions;
  zokxVector2 boundsSize{0, 0};
  zokxVector2 boundsCenter{0, 0};
  int32_t hoverEnabled = 1;
  int32_t wheelEnabled = 1;
  int32_t clicked = -1;
  int32_t changed = 0;

 private:
  // The list as the cursor or the records describe it; index -1 and the
  // rest 0 without either.
  struct View {
    int32_t index = -1, count = 0, row = 0, rows = 0;
  };
  View Read() const;
  bool HasRecords() const { return indexRecord != nullptr && windowRecord != nullptr; }
  int32_t InBounds() const;
  int32_t WheelStep();
  int32_t HoverStep();
};
