#pragma once
// The scroll bar and the pointer rows of a sound-test list screen. The bar
// runs between the list window's two scroll-bar nodes and shows the window
// of at most seven rows over the list. The pointer rows are the visible
// rows' hit rectangles, from the rows' number nodes to the scroll bar, one
// row pitch high; they drive the list's cursor and window row. Both are
// owned here and freed by Release.

#include <cstdint>

#include "mode/gallery/soundtest/kxsoundtestlist.h"
#include "system/ui/cmn/kxuilistpointer.h"

class kxUiObject;
class kxUiScrollBarApp;

class kxSoundTestListControls {
 public:
  static constexpr const char* kCmnFile = "data/ui/cmn/cmn.tgbin";
  static constexpr const char* kTrackPart = "cmn_scrollbar_03_01";
  static constexpr const char* kKnobPart = "cmn_scrollbar_03_02";
  static constexpr const char* kTopNode = "dmy_scrollbar00_top";
  static constexpr const char* kBottomNode = "dmy_scrollbar00_bottom";

  // What the pointer did this frame: the row it moved the cursor to (with
  // the window row), and whether a row was clicked.
  struct PointerStep {
    bool moved = false;
    int32_t cursor = 0;
    int32_t windowRow = 0;
    bool clicked = false;
  };

  kxSoundTestListControls() = default;
  ~kxSoundTestListControls();
  kxSoundTestListControls(const kxSoundTestListControls&) = delete;
  kxSoundTestListControls& operator=(const kxSoundTestListControls&) = delete;

  // The bar between `window`'s scroll-bar nodes, range (count, 7), at 0,
  // hidden; it follows the nodes' place, length and opacity, or only the
  // `follow` bits given. Nothing without a window.
  void CreateScrollBar(kxUiObject* window, int32_t count, int32_t follow = -1);
  // A list of `count` rows under the bar, at its top.
  void SetScrollRange(int32_t count);
  void ShowScrollBar(bool on);
  // The bar's place: the list row at the top of the window.
  void SetScrollPosition(int32_t firstVisible);
  // Once: the hit rows of the `visibleRows` rows at `window`'s number
  // nodes "dmy_miusic_no0%d", the pitch from the first two of them.
  void CreatePointerRows(kxUiObject* window, int32_t visibleRows);
  // Once: `visibleRows` hit rows of (width, height) whose centres stand at
  // x = centreX and y = firstY + i * pitch.
  void CreatePointerRowsAt(float centreX, float firstY, float pitch, float width, float height, int32_t visibleRows);
  bool HasPointerRows() const { return pointer_ != nullptr; }
  // The pointer over `list`; the list itself is left alone.
  PointerStep UpdatePointer(const kxSoundTestList& list);

  void Ctrl();
  void Draw();
  void Release();

  const kxUiScrollBarApp* GetScrollBar() const { return bar_; }
  const kxUiListPointer* GetPointer() const { return pointer_; }
  bool IsScrollBarShown() const;

 private:
  kxUiScrollBarApp* bar_ = nullptr;
  kxUiListPointer* pointer_ = nullptr;
  kxUiListPointer::IndexRecord index_;
  kxUiListPointer::IndexRecord window_;
};
