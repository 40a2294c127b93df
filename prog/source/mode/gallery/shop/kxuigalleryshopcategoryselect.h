#pragma once
// The shop's category window: five rows (art, models, music, voices, custom
// cards), each with a new-item mark while its category has new items and
// the window is open, and its help text in the common menu's help line
// while it has the cursor.

#include <cstdint>

#include "system/ui/cmn/kxuiselectwindowapp.h"

class kxUiAnm;

class kxUiGalleryShopCategorySelect : public kxUiSelectWindowApp {
 public:
  static constexpr int32_t kRowCount = 5;
  struct RowInfo {
    const char* textId;
    int32_t category;
    const char* helpId;
  };
  static const RowInfo kRows[kRowCount];

  kxUiGalleryShopCategorySelect();

  // The five rows, the cursor on the last row of that category (row 0 when
  // none), every row enabled, the cursor row's help text.
  void Open(int32_t category);
  // The category of the decided row; -1 for a cancel or while undecided.
  int32_t GetChosenCategory() const;
  int32_t GetCursor() const;
  bool IsMarkShown(int32_t row) const { return row >= 0 && row < kRowCount && marks_[row]; }
  // The new-item mark of visible row i (null before Open).
  kxUiAnm* GetMark(int32_t row) const { return row >= 0 && row < kRowCount ? markIcons_[row] : nullptr; }

 protected:
  void OnCtrl() override;

 private:
  void ShowHelp();
  void PlaceMarks();
  bool marks_[kRowCount] = {};
  // Owned by the window's element list.
  kxUiAnm* markIcons_[kRowCount] = {};
  int32_t lastCursor_ = -1;
};
