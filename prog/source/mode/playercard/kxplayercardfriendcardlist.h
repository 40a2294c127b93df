#pragma once
// The friend card list of the player card screen: the match history's
// player records as small cards, five a page, with the full card of the
// record under the cursor beside them. Decide locks or unlocks a record (at
// most 100 locked); the list can be ordered locked first, new first, newest
// first or oldest first. Leaving an entry marks its record seen.

#include <cstdint>
#include <vector>

#include "mode/playercard/kxplayercardeditstatebase.h"

class kxUiFontApp;
class kxUiPlayerCardListEntry;
class kxUiSelectWindowApp;
struct kxSaveMatchRecord;

class kxPlayerCardFriendCardList : public kxPlayerCardEditStateBase {
 public:
  static constexpr int32_t kRows = 5;
  static constexpr int32_t kMaxLocked = 100;
  static constexpr uint32_t kMusicBit = 0x1000u, kSortBit = 0x8000u;
  enum Sort : int32_t { kLockedFirst = 0, kNewFirst = 1, kNewestFirst = 2, kOldestFirst = 3 };

  kxPlayerCardFriendCardList() = default;
  ~kxPlayerCardFriendCardList() override;

  void Ctrl() override;
  void Draw() override;
  void ResetState() override;
  void ReleaseAll() override;
  void HandleInput() override;

  // The records of the history in the sort's order; -1 (no cursor row)
  // keeps order, cursor and page.
  void ApplySort(int32_t sort);
  void ToggleLockAtCursor();
  void FillEntries();
  // The four orders in a select window; input waits while it is open.
  void OpenSortWindow();
  kxUiSelectWindowApp* GetSortWindow() const { return sortWindow_; }

  int32_t GetItemCount() const { return itemCount_; }
  int32_t GetLockedCount() const { return lockedCount_; }
  kxUiFontApp* GetLockText() const { return lockText_; }
  kxUiPlayerCardListEntry* GetEntry(int32_t row) const { return row >= 0 && row < kRows ? entries_[row] : nullptr; }
  // The record at a display position; null outside the history.
  kxSaveMatchRecord* RecordAt(int32_t position) const;
  std::vector<int32_t>& Order() { return order_; }

 protected:
  int32_t ItemCount() const override { return itemCount_; }

 private:
  void Refresh();
  void PollSortWindow();
  void MarkCursorSeen();
  void MoveCursor(int32_t step, uint32_t triggered);
  void TurnPage(int32_t step, uint32_t triggered);

  kxUiPlayerCardListEntry* entries_[kRows] = {};
  kxUiFontApp* lockText_ = nullptr;
  int32_t lockedCount_ = 0;
  std::vector<int32_t> order_;
  kxSaveMatchRecord* records_ = nullptr;
  int32_t itemCount_ = 0;
  kxUiSelectWindowApp* sortWindow_ = nullptr;
  int32_t sortWindowOpen_ = 0;
};
