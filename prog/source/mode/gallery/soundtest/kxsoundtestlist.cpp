#include "mode/gallery/soundtest/kxsoundtestlist.h"

#include <algorithm>

void kxSoundTestList::Reset(int32_t rows) {
  count = rows > 0 ? rows : 0;
  cursor = 0;
  wrap = 1;
  windowRow = 0;
  windowWrap = 0;
  edgeHold = 0;
  visibleRows = std::min(count, kMaxVisible);
}

bool kxSoundTestList::MoveByPad(int32_t delta, uint32_t triggered) {
  if (delta == 0 || count < 2) return false;
  if (edgeHold != 0) {
    const uint32_t bit = delta < 0 ? kPadUp : kPadDown;
    if ((triggered & bit) == 0) return false;
    edgeHold = 0;
  }
  int32_t next = cursor + delta;
  const bool wrappedUp = next < 0;
  const bool wrappedDown = next >= count;
  if (wrappedUp) next = count - 1;
  if (wrappedDown) next = next - count;
  cursor = next;
  windowRow = std::clamp(windowRow + delta, 0, std::max(visibleRows - 1, 0));
  if (wrappedUp) windowRow = std::max(visibleRows - 1, 0);
  if (wrappedDown) windowRow = 0;
  if ((delta < 0 && cursor == 0) || (delta > 0 && cursor == count - 1)) edgeHold = 1;
  return true;
}

void kxSoundTestList::MoveByPointer(int32_t row, int32_t window) {
  const int32_t delta = row - cursor;
  cursor = std::clamp(row, 0, std::max(count - 1, 0));
  windowRow = std::clamp(window, 0, std::max(visibleRows - 1, 0));
  edgeHold = 0;
  if ((delta < 0 && cursor == 0) || (delta > 0 && cursor == count - 1)) edgeHold = 1;
}

void kxSoundTestList::PlaceWindowForCursor() {
  cursor = std::clamp(cursor, 0, std::max(count - 1, 0));
  windowRow = 0;
  if (count - cursor < visibleRows) windowRow = std::max(cursor - count + visibleRows, 0);
}
