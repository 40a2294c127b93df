#pragma once
// The title choice of the player card screen: the owned titles as plates,
// four a page, each with a "new" mark until its row is left; the own card
// beside the list takes the decided title at once (and with it the save
// profile). The third button plays the music of the title under the cursor.

#include <cstdint>
#include <vector>

#include "mode/playercard/kxplayercardeditstatebase.h"

class kxUiTitleName;
struct kxPlayerTitle;

// The plate lists' parts and movement.
class kxPlayerCardPlateListState : public kxPlayerCardEditStateBase {
 public:
  static constexpr int32_t kPartCount = 8;
  static constexpr int32_t kRows = 4;
  enum PartIndex : int32_t {
    kRoot = 0,
    kWindow = 1,
    kTitleBg = 2,
    kKeyL = 3,
    kKeyR = 4,
    kCursor = 5,
    kArrowL = 6,
    kArrowR = 7
  };

 protected:
  void Build();
  void ShowHeading();
  void ShowCursor(int32_t index);
  virtual void LeaveItem() {}
  virtual void Refresh() {}
  void MoveCursor(int32_t step, uint32_t triggered);
  void TurnPage(int32_t step, uint32_t triggered);

  kxUiTitleName* plates_[kRows] = {};
  kxUiObject* newMarks_[kRows] = {};
};

class kxPlayerCardEditTitleName : public kxPlayerCardPlateListState {
 public:
  struct Item {
    int32_t index;
    const kxPlayerTitle* title;
  };

  kxPlayerCardEditTitleName() = default;
  ~kxPlayerCardEditTitleName() override;

  // The key glyphs, then the base step.
  void Ctrl() override;
  void ResetState() override;
  void ReleaseAll() override;
  void HandleInput() override;
  void Decide();
  void PlayItemMusic();

  int32_t GetItemCount() const { return static_cast<int32_t>(items_.size()); }
  const std::vector<Item>& GetItems() const { return items_; }
  kxUiTitleName* GetPlate(int32_t row) const { return row >= 0 && row < kRows ? plates_[row] : nullptr; }
  bool IsNewMarkShown(int32_t row) const;

 protected:
  int32_t ItemCount() const override { return GetItemCount(); }
  void LeaveItem() override;
  void Refresh() override;

 private:
  const Item* ItemAtCursor() const;

  std::vector<Item> items_;
  int32_t refreshPending_ = 0;
};
