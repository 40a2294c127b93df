#pragma once
// The cursor and visible window of a selectable list: the selected index,
// the item count, how many rows show at once and the cursor's row inside
// them. It turns the pad reader's repeat and pressed masks into single-item
// and page moves with four behaviours at the ends, keeps the window around
// the cursor and scrolls with the mouse wheel. Lists embed it; it draws
// nothing. The end-of-range rules are also free functions for code that
// keeps its own index.
//
// Move results: 0 nothing; 1 forward; 2 forward onto the last position; 3
// stopped at the last position; 4 wrapped from last to first; the negative
// values are the same moves backwards.
//
// Direction kinds (previous / next bits): 1 up / down, 2 left / right, 3 L1
// / R1, 4 R1 / L1, 5 L1 or left / R1 or right; others move nothing.
// Wrap modes at an end: 0 stop (±3), 1 wrap (±4), 2 wrap on a new press,
// stop with ±3 while held, 3 stop (0), 4 wrap on a new press, stop with 0
// while held.

#include <cstdint>

#include "std/zokxstlallocator.h"

class kxPadInput;

// 1 and the two bit sets of a direction kind; 0 and both sets 0 for an
// unknown kind.
int32_t kxUiGetCursorBits(int32_t direction, uint32_t& previous, uint32_t& next);
// 1 for wrap mode 1, pressMask & bits for modes 2 and 4, else 0.
uint32_t kxUiCursorWrapAllowed(uint32_t pressMask, int32_t wrapMode, uint32_t bits);
// One step of `index` between `first` and `last` on explicit bit sets; a
// previous bit wins over a next bit.
int32_t kxUiMoveIndexBits(uint32_t repeatMask, uint32_t pressMask, uint32_t previousBits, uint32_t nextBits,
                          int32_t& index, int32_t wrapMode, int32_t last, int32_t first);
// The same on the bit sets of a direction kind (0 for an unknown kind).
int32_t kxUiMoveIndex(uint32_t repeatMask, uint32_t pressMask, int32_t direction, int32_t& index, int32_t wrapMode,
                      int32_t last, int32_t first);
// No press mask; wrap mode 1 when `wrap` is non-zero, else 0.
int32_t kxUiMoveIndexSimple(uint32_t repeatMask, int32_t direction, int32_t& index, int32_t wrap, int32_t last,
                            int32_t first);

class kxUiSelectCursor : public zokxStlAllocator {
 public:
  // Pad bits of the page and item moves.
  static constexpr uint32_t kUp = 16, kRight = 32, kDown = 64, kLeft = 128, kL1 = 1024, kR1 = 2048;

  // Bound to the application heap (1) whatever heap is current; reads the
  // UI manager's pad reader.
  kxUiSelectCursor();
  // Reset.
  ~kxUiSelectCursor() override;
  kxUiSelectCursor(const kxUiSelectCursor&) = delete;
  kxUiSelectCursor& operator=(const kxUiSelectCursor&) = delete;

  // Nothing while disabled (out = 0); otherwise updates an owned reader,
  // then Process.
  int32_t Update(int32_t& out);
  int32_t Update();
  // The per-frame input step: a page move first, else a single-item move.
  // out becomes 1 after an item move that changed the cursor and 2 after a
  // page move, and is left alone otherwise.
  int32_t Process(int32_t& out);
  // A single-item move on the caller's mask (as repeat mask, no press
  // mask), wrapping for wrap modes 1, 2 and 4.
  int32_t MoveBy(uint32_t mask, int32_t& out);
  // One page forward or back.
  int32_t PageMove(bool forward, bool wrapAllowed);
  // The page part of Process alone.
  int32_t PageInput();
  // Mouse-wheel scrolling of the whole window with the cursor: 1 for
  // downward notches, -1 for upward ones, 0 when nothing moved.
  int32_t WheelScroll(int32_t& out);
  // Moves the cursor, the window following once the cursor presses against
  // its top or bottom row; 1 when the cursor changed.
  int32_t SetIndex(int32_t index);
  // Places cursor and window row; out-of-range values keep the old ones.
  void SetCursor(int32_t index, int32_t row);
  void SetCursorCentered(int32_t index);
  int32_t SetItemCount(int32_t count, bool reset);
  void SetVisibleRows(int32_t rows, bool reset);
  int32_t Init(int32_t count, int32_t rows, int32_t value = 0);
  void SetValue(int32_t v) { value = v; }
  void ResetCursor() { cursor = windowRow = 0; }
  // Rows visible at once; all items while visibleRows is negative.
  int32_t GetRowCount() const { return visibleRows >= 0 ? visibleRows : itemCount; }
  // Reads an outside reader (never deleted by the cursor); an owned one is
  // deleted first.
  void SetInput(kxPadInput* reader);
  // A reader of one pad slot, made on first use and owned.
  kxPadInput* UsePad(int32_t pad);
  // Zeroes cursor, count, window row, visible rows and value; deletes an
  // owned reader.
  void Reset();
  // kxUiMoveIndex fed from a reader's five merged masks (held, not held,
  // pressed, released, repeat).
  static int32_t MoveIndexWith(const uint32_t masks[5], int32_t direction, int32_t& index, int32_t wrapMode,
                               int32_t last, int32_t first);

  int32_t cursor = 0;
  int32_t itemCount = 0;
  int32_t windowRow = 0;
  int32_t visibleRows = -1;
  int32_t value = 0;
  int32_t enabled = 1;
  int32_t scrollOnly = 0;
  kxPadInput* input = nullptr;
  int32_t ownsInput = 0;
  int32_t direction = 1;
  int32_t pageDirection = 0;
  int32_t wrapMode = 4;

 private:
  // The largest cursor value: itemCount - V in scroll mode, else itemCount - 1.
  int32_t LastIndex() const { return scrollOnly != 0 ? itemCount - GetRowCount() : itemCount - 1; }
  void DeleteOwnedInput();
};
