#pragma once
// The cursor of the sound test's lists: a window of at most seven rows over
// the list, a window row (the cursor's row in the window) and an edge hold.
// A pad move walks the cursor and the window row together (the window
// scrolls once the window row is at its end); a move that ends on the
// first row (up) or the last (down) sets the edge hold, after which a held
// key stops there and only a fresh press of that direction goes on,
// wrapping to the other end with the window at that end. A list of fewer
// than two rows never moves.

#include <cstdint>

struct kxSoundTestList {
  static constexpr int32_t kMaxVisible = 7;
  static constexpr uint32_t kPadUp = 0x10, kPadDown = 0x40;

  int32_t cursor = 0;
  int32_t count = 0;
  int32_t wrap = 1;
  int32_t windowRow = 0;
  int32_t visibleRows = 0;
  int32_t windowWrap = 0;
  int32_t edgeHold = 0;

  // Cursor and window row 0, the visible rows min(count, 7), no hold.
  void Reset(int32_t rows);
  // The list row at the top of the window.
  int32_t FirstVisible() const { return cursor - windowRow > 0 ? cursor - windowRow : 0; }
  // A pad move by delta (-1 up, +1 down) with this frame's fresh presses;
  // true when the cursor moved.
  bool MoveByPad(int32_t delta, uint32_t triggered);
  // The pointer set the cursor and the window row: the hold is cleared,
  // and set again when the move ended on the end it went towards.
  void MoveByPointer(int32_t row, int32_t window);
  // The window row that shows a full last page when the cursor is within
  // the last visible rows (cursor - count + visible rows, at least 0).
  void PlaceWindowForCursor();
};
