#pragma once
// The small card of one stored player record in the friend card list: the
// entry's number, the player's name, the title, a "new" mark for a record
// not looked at yet and a lock mark for one kept from deletion. It carries
// the list's two record edits: locking and marking as seen.

#include <cstdint>

#include "mode/playercard/kxuiplayercardbase.h"

class kxUiAnm;
class kxUiScrollFontEx;

class kxUiPlayerCardListEntry : public kxUiPlayerCardBase {
 public:
  static constexpr int32_t kTexts = 3;

  kxUiPlayerCardListEntry() = default;

  void Build() override;
  void ReleaseAll() override;
  // Nothing for a null record; otherwise the lock and new marks, the card
  // icon and the texts of the record.
  void SetPlayerRecord(kxSaveMatchRecord* record, int32_t playMusic, int32_t reserved) override;

  // Flips the record's lock: 1 when now locked, -1 when now unlocked, 0
  // without a record.
  int32_t ToggleLock();
  // Hides the new mark; the record becomes seen.
  void MarkSeen();
  void ShowLock();
  void SetTitleScrollActive(int32_t flag);
  void ShowTexts();

  // The record flags that show the new mark.
  static bool IsNewRecord(uint32_t flags);

  void SetEntryNumber(int32_t n) { entryNumber_ = n; }
  int32_t GetEntryNumber() const { return entryNumber_; }
  // The owner's card icon element, given the record's icon id.
  void SetCardIcon(kxUiAnm* icon) { cardIcon_ = icon; }
  kxUiFontApp* GetText(int32_t i) const { return i >= 0 && i < kTexts ? texts_[i] : nullptr; }
  kxUiScrollFontEx* GetTitleText() const { return titleText_; }
  kxUiObject* GetNewMark() const { return GetPart(1); }
  kxUiObject* GetLockMark() const { return GetPart(2); }

 private:
  int32_t entryNumber_ = 0;
  kxUiFontApp* texts_[kTexts] = {};
  kxUiAnm* cardIcon_ = nullptr;
  kxUiScrollFontEx* titleText_ = nullptr;
};
