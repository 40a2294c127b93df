#include "ui/kxuiselect.h"

#include <algorithm>
#include <cstdlib>

#include "kxpadinput.h"
#include "ui/kxuimanager.h"
#include "zokxinputstate.h"
#include "zokxsystem.h"

namespace {

constexpr int32_t kAppHeap = 1;
// The mouse's input records belong to the menus' input owner.
constexpr int32_t kMouseOwner = 2;

struct CursorBits {
  uint32_t previous, next;
};
constexpr CursorBits kDirectionBits[] = {
    {0, 0},
    {kxUiSelectCursor::kUp, kxUiSelectCursor::kDown},
    {kxUiSelectCursor::kLeft, kxUiSelectCursor::kRight},
    {kxUiSelectCursor::kL1, kxUiSelectCursor::kR1},
    {kxUiSelectCursor::kR1, kxUiSelectCursor::kL1},
    {kxUiSelectCursor::kL1 | kxUiSelectCursor::kLeft, kxUiSelectCursor::kR1 | kxUiSelectCursor::kRight},
};

// The result of a blocked move at an end: ±3 for the stopping modes, 0 for
// the quiet ones (3 and 4).
int32_t StopResult(int32_t wrapMode, int32_t sign) { return wrapMode == 3 || wrapMode == 4 ? 0 : 3 * sign; }

}  // namespace

int32_t kxUiGetCursorBits(int32_t direction, uint32_t& previous, uint32_t& next) {
  if (direction < 1 || direction > 5) {
    previous = next = 0;
    return 0;
  }
  previous = kDirectionBits[direction].previous;
  next = kDirectionBits[direction].next;
  return 1;
}

uint32_t kxUiCursorWrapAllowed(uint32_t pressMask, int32_t wrapMode, uint32_t bits) {
  if (wrapMode == 1) return 1;
  if (wrapMode == 2 || wrapMode == 4) return pressMask & bits;
  return 0;
}

int32_t kxUiMoveIndexBits(uint32_t repeatMask, uint32_t pressMask, uint32_t previousBits, uint32_t nextBits,
                          int32_t& index, int32_t wrapMode, int32_t last, int32_t first) {
  if ((repeatMask & previousBits) != 0) {
    index -= 1;
    if (index == first) return -2;
    if (index > first) return -1;
    if (kxUiCursorWrapAllowed(pressMask, wrapMode, previousBits) != 0) {
      index = last;
      return -4;
    }
    index = first;
    return StopResult(wrapMode, -1);
  }
  if ((repeatMask & nextBits) != 0) {
    index += 1;
    if (index == last) return 2;
    if (index < last) return 1;
    if (kxUiCursorWrapAllowed(pressMask, wrapMode, nextBits) != 0) {
      index = first;
      return 4;
    }
    index = last;
    return StopResult(wrapMode, 1);
  }
  return 0;
}

int32_t kxUiMoveIndex(uint32_t repeatMask, uint32_t pressMask, int32_t direction, int32_t& index, int32_t wrapMode,
                      int32_t last, int32_t first) {
  uint32_t previous = 0, next = 0;
  if (kxUiGetCursorBits(direction, previous, next) == 0) return 0;
  return kxUiMoveIndexBits(repeatMask, pressMask, previous, next, index, wrapMode, last, first);
}

int32_t kxUiMoveIndexSimple(uint32_t repeatMask, int32_t direction, int32_t& index, int32_t wrap, int32_t last,
                            int32_t first) {
  return kxUiMoveIndex(repeatMask, 0, direction, index, wrap != 0 ? 1 : 0, last, first);
}

kxUiSelectCursor::kxUiSelectCursor() : zokxStlAllocator(kAppHeap) {
  if (kxUiManager* manager = kxUiManager::Get()) input = manager->padInput;
}

kxUiSelectCursor::~kxUiSelectCursor() { Reset(); }

void kxUiSelectCursor::DeleteOwnedInput() {
  if (ownsInput == 0) return;
  PushHeap();
  delete input;
  PopHeap();
  input = nullptr;
  ownsInput = 0;
}

int32_t kxUiSelectCursor::Update(int32_t& out) {
  if (enabled == 0) {
    out = 0;
    return 0;
  }
  if (ownsInput != 0 && input != nullptr) input->Update();
  return Process(out);
}

int32_t kxUiSelectCursor::Update() {
  int32_t out = 0;
  return Update(out);
}

int32_t kxUiSelectCursor::PageInput() {
  const int32_t rows = GetRowCount();
  if (visibleRows < 0 || rows == 1 || input == nullptr) return 0;
  uint32_t previous = 0, next = 0;
  if (kxUiGetCursorBits(pageDirection, previous, next) == 0) return 0;
  const uint32_t repeat = input->GetRepeat();
  const uint32_t pressed = input->GetTriggered();
  if ((repeat & previous) != 0) return PageMove(false, kxUiCursorWrapAllowed(pressed, wrapMode, previous) != 0);
  if ((repeat & next) != 0) return PageMove(true, kxUiCursorWrapAllowed(pressed, wrapMode, next) != 0);
  return 0;
}

int32_t kxUiSelectCursor::Process(int32_t& out) {
  if (itemCount <= 1 || direction == 0) return 0;
  const int32_t page = PageInput();
  if (page != 0) {
    out = 2;
    if (scrollOnly != 0) windowRow = 0;
    return page;
  }
  const uint32_t repeat = input != nullptr ? input->GetRepeat() : 0;
  const uint32_t pressed = input != nullptr ? input->GetTriggered() : 0;
  int32_t target = cursor;
  const int32_t result = kxUiMoveIndex(repeat, pressed, direction, target, wrapMode, LastIndex(), 0);
  if (result != 0 && SetIndex(target) != 0) out = 1;
  if (scrollOnly != 0) windowRow = 0;
  return result;
}

int32_t kxUiSelectCursor::MoveBy(uint32_t mask, int32_t& out) {
  if (itemCount <= 1 || direction == 0) return 0;
  const int32_t wrap = wrapMode == 1 || wrapMode == 2 || wrapMode == 4 ? 1 : 0;
  int32_t target = cursor;
  const int32_t result = kxUiMoveIndex(mask, 0, direction, target, wrap, LastIndex(), 0);
  if (result != 0 && SetIndex(target) != 0) out = 1;
  if (scrollOnly != 0) windowRow = 0;
  return result;
}

int32_t kxUiSelectCursor::PageMove(bool forward, bool wrapAllowed) {
  const int32_t rows = GetRowCount();
  const int32_t last = LastIndex();
  const int32_t top = cursor - windowRow;
  if (forward) {
    if (cursor >= last) {
      if (wrapAllowed) {
        cursor = windowRow = 0;
        return 4;
      }
      return StopResult(wrapMode, 1);
    }
    if (cursor + rows > last) {
      cursor = last;
      windowRow = last < rows ? last : rows - 1;
    } else {
      // The last page ends on the last item rather than past it.
      const int32_t newTop = top + 2 * rows >= last ? last - rows + 1 : top + rows;
      cursor = newTop + windowRow;
    }
    return cursor >= last ? 2 : 1;
  }
  if (cursor <= 0) {
    if (wrapAllowed) {
      cursor = last;
      windowRow = std::min(rows - 1, last);
      return -4;
    }
    return StopResult(wrapMode, -1);
  }
  const int32_t newTop = top - rows;
  if (newTop < 0) {
    cursor = windowRow = 0;
  } else {
    cursor = newTop + windowRow;
  }
  return cursor <= 0 ? -2 : -1;
}

int32_t kxUiSelectCursor::WheelScroll(int32_t& out) {
  out = 0;
  const int32_t rows = GetRowCount();
  if (direction != 1 || rows >= itemCount) return 0;
  const zokxSystem* system = zokxSystem::Get();
  const zokxMouseInput* mouse = system != nullptr ? system->GetInputRecord(0, kMouseOwner) : nullptr;
  const int32_t count = mouse != nullptr ? mouse->moveWheel : 0;
  if (count == 0) return 0;
  const int32_t row = windowRow;
  for (int32_t i = std::abs(count); i > 0; --i) {
    if (count < 0 && rows + cursor - windowRow < itemCount) {
      SetCursor(cursor + 1, row);
      out = 1;
    } else if (count > 0 && cursor - windowRow > 0) {
      SetCursor(cursor - 1, row);
      out = 1;
    }
  }
  if (out == 0) return 0;
  return count < 0 ? 1 : -1;
}

int32_t kxUiSelectCursor::SetIndex(int32_t index) {
  const int32_t rows = GetRowCount();
  int32_t target;
  if (index <= 0) {
    windowRow = 0;
    target = 0;
  } else if (index >= itemCount - 1) {
    windowRow = std::max(0, std::min(rows - 1, itemCount - 1));
    target = itemCount - 1;
  } else {
    // The window scrolls only once the cursor presses against its edge.
    if (index > cursor) {
      windowRow = std::max(windowRow, std::min(windowRow + (index - cursor), rows - 1));
    } else {
      windowRow = std::min(windowRow, std::max(windowRow - (cursor - index), 0));
    }
    target = index;
  }
  if (target == cursor) return 0;
  cursor = target;
  return 1;
}

void kxUiSelectCursor::SetCursor(int32_t index, int32_t row) {
  const int32_t rows = GetRowCount();
  if (row >= 0 && row < rows) windowRow = row;
  if (index >= 0 && index <= itemCount - 1) cursor = index;
  if (itemCount - 1 < rows) {
    windowRow = cursor;
  } else if (windowRow > cursor) {
    // The row asked for lies above the first item: the window starts on
    // the first item, the cursor on its own row (a window starting on the
    // cursor would hide the items before it and leave rows empty below).
    windowRow = cursor;
  } else {
    windowRow = std::min(windowRow, itemCount - 1);
    // Fewer items below the cursor than rows below it: the window ends on
    // the last item.
    if (itemCount - 1 - cursor < rows - windowRow - 1) windowRow = cursor + rows - itemCount;
  }
  if (windowRow < 0) windowRow = 0;
  if (windowRow > rows) windowRow = rows;
}

void kxUiSelectCursor::SetCursorCentered(int32_t index) {
  const int32_t rows = GetRowCount();
  SetCursor(index, rows < 2 ? 0 : rows / 2);
}

int32_t kxUiSelectCursor::SetItemCount(int32_t count, bool reset) {
  itemCount = std::max(0, count);
  if (reset) cursor = windowRow = 0;
  return itemCount;
}

void kxUiSelectCursor::SetVisibleRows(int32_t rows, bool reset) {
  visibleRows = rows;
  if (reset) cursor = windowRow = 0;
}

int32_t kxUiSelectCursor::Init(int32_t count, int32_t rows, int32_t v) {
  cursor = windowRow = 0;
  itemCount = std::max(0, count);
  visibleRows = rows;
  value = v;
  return itemCount;
}

void kxUiSelectCursor::SetInput(kxPadInput* reader) {
  DeleteOwnedInput();
  input = reader;
}

kxPadInput* kxUiSelectCursor::UsePad(int32_t pad) {
  if (ownsInput != 0) return input;
  PushHeap();
  input = new kxPadInput();
  PopHeap();
  input->UseOnlySlot(pad);
  ownsInput = 1;
  return input;
}

void kxUiSelectCursor::Reset() {
  cursor = itemCount = windowRow = visibleRows = value = 0;
  DeleteOwnedInput();
}

int32_t kxUiSelectCursor::MoveIndexWith(const uint32_t masks[5], int32_t direction, int32_t& index, int32_t wrapMode,
                                        int32_t last, int32_t first) {
  return kxUiMoveIndex(masks[4], masks[2], direction, index, wrapMode, last, first);
}
