// The custom card records (counted, with the cascade of an owned card into
// its character's outfits, titles and costumes) and the support items.
#include <algorithm>
#include <string>

#include "database/kxplayerparam.h"
#include "savedata/kxsavecontent.h"
#include "savedata/kxsavedata.h"

namespace {

constexpr int32_t kSaveCardRecords = 2048;
constexpr int32_t kSaveSupportItems = 256;

bool IsFirstArrivalKind(int32_t kind) { return kind >= 10000 && kind <= 10013; }

// Index-taking tests also need the row of an arrival card released.
bool IsCardRowReleasedHere(int32_t i) {
  kxSaveContentRow row;
  if (!kxSaveData::FindCardRow(i, &row) || !IsSaveContentArrival(row)) return true;
  return GetGameVersion() >= row.requiredVersion;
}

// A record that becomes owned: seen again after it was used up, else new.
void GrantSaveCardState(kxSaveItemEntry& r) {
  if (IsItemObtained(r.state)) return;
  r.state = (r.state & kItemUsedUp) != 0 ? (r.state & ~0x823u) | kItemObtainedSeen
                                         : (r.state & ~kItemHaveMask) | kItemObtainedNew;
}

}  // namespace

void SyncCostumesWithCard(int32_t charaId, const char* cardName, const kxSaveItemEntry* cardRecord,
                          int32_t /*cardIndex*/, kxSaveData* record) {
  if (record == nullptr || cardName == nullptr) return;
  const bool owned = cardRecord != nullptr && IsItemObtained(cardRecord->state) && cardRecord->value > 0;
  const kxSaveContentTable& rows = GetSaveContentTables().costumes;
  for (int32_t n = 0;; ++n) {
    const kxSaveContentRow* row = rows.FindCharaRow(charaId, n);
    if (row == nullptr) break;
    if (row->name.find(cardName) == std::string::npos) continue;
    kxSaveItemEntry* entry = record->collection.GetCostumeEntry(charaId, n);
    if (entry == nullptr) continue;
    uint32_t& s = entry->state;
    if ((s & kItemWithheld) != 0) {
      if (owned) s &= ~kItemBlockedMask;
    } else if (IsItemObtained(s)) {
      if (!owned) s |= kItemWithheld;
    } else if (!IsItemListed(s) && owned) {
      s = (s & ~kItemHaveMask) | (row->givenAtStart != 0 ? kItemObtainedNew : kItemListedFirst);
    }
  }
}

bool kxSaveData::FindCardRow(int32_t id, kxSaveContentRow* out) {
  if (id < 0 || id >= kSaveCardRecords) return false;
  return FindSaveCardRow(id, out);
}

kxSaveItemEntry* kxSaveData::GetCardRecord(int32_t i) {
  return i >= 0 && i < kSaveCardRecords ? &cards.records[i] : nullptr;
}

const kxSaveItemEntry* kxSaveData::GetCardRecord(int32_t i) const {
  return const_cast<kxSaveData*>(this)->GetCardRecord(i);
}

int32_t kxSaveData::GetCardCount(int32_t i) const {
  const kxSaveItemEntry* r = GetCardRecord(i);
  if (r == nullptr || !IsCardRowReleasedHere(i) || !IsItemObtained(r->state)) return 0;
  return static_cast<int32_t>(r->value);
}

bool kxSaveData::IsCardObtained(int32_t i) const {
  const kxSaveItemEntry* r = GetCardRecord(i);
  return r != nullptr && IsCardRowReleasedHere(i) && IsItemObtained(r->state);
}

bool kxSaveData::IsCardNew(int32_t i) const {
  const kxSaveItemEntry* r = GetCardRecord(i);
  return r != nullptr && IsCardRowReleasedHere(i) && IsItemObtainedAndNew(r->state);
}

bool kxSaveData::IsCardUntouched(int32_t i) const {
  const kxSaveItemEntry* r = GetCardRecord(i);
  return r != nullptr && IsCardRowReleasedHere(i) && IsItemUntouched(r->state);
}

bool kxSaveData::IsCardListed(int32_t i) const {
  const kxSaveItemEntry* r = GetCardRecord(i);
  return r != nullptr && IsCardRowReleasedHere(i) && IsItemListed(r->state);
}

bool kxSaveData::IsCustomItemObtained(int32_t i) const { return IsCardObtained(i); }

void kxSaveData::AddCardCount(kxSaveItemEntry* r, int32_t delta) {
  if (r == nullptr) return;
  if (delta > 0) {
    GrantSaveCardState(*r);
    r->value = delta >= 100 ? 99 : std::min<uint32_t>(r->value + static_cast<uint32_t>(delta), 99);
  } else if (delta < 0) {
    const int64_t count = std::max<int64_t>(static_cast<int64_t>(r->value) + delta, 0);
    r->value = static_cast<uint32_t>(count);
    if (count == 0 && IsItemObtained(r->state)) r->state |= kItemUsedUp;
  }
}

void kxSaveData::ChangeCardCount(int32_t i, int32_t delta) {
  kxSaveItemEntry* r = GetCardRecord(i);
  if (r == nullptr) return;
  AddCardCount(r, delta);
  if (FindCardRow(i, nullptr) && GetPlayerParam() != nullptr) RunCardCascade(i);
}

void kxSaveData::RunCardCascade(int32_t i) {
  kxSaveContentRow cardRow;
  if (!FindCardRow(i, &cardRow)) return;
  const kxSaveContentRow* card = &cardRow;
  const int32_t type = card->cardType;
  if (!((type >= 1 && type <= 7) || type == 10)) return;
  const int32_t charaId = card->charaId;
  kxSaveCharaRecord* chara = GetCharacterRecord(charaId);
  const bool owned = GetCardCount(i) > 0;
  if (chara != nullptr) {
    // The outfit states the card stands for; a variant outside the 32 rows
    // and columns stands for none.
    const int32_t v = card->variant;
    uint32_t* states[2] = {nullptr, nullptr};
    if (v >= 0 && v < 32) {
      if (type == 1) states[0] = &chara->outfits[0][v];
      if (type == 2) {
        states[0] = &chara->outfits[v][0];
        if (v >= 1) states[1] = &chara->outfits[v][1];
      }
    }
    if (states[0] != nullptr) {
      const uint32_t first = *states[0];
      for (uint32_t* s : states) {
        if (s == nullptr) continue;
        if (owned && (first & kItemWithheld) != 0)
          *s &= ~kItemBlockedMask;
        else if (owned && !IsItemObtained(first))
          *s = (*s & ~kItemHaveMask) | kItemObtainedNew;
        else if (!owned && IsItemObtained(first) && IsItemObtained(*s))
          *s |= kItemWithheld;
      }
    }
    if (type == 10)
      for (const kxSaveContentRow& title : GetSaveTitleRows())
        if (title.charaId == charaId && title.kind != 4) profile.MergeTitle(title.saveIndex, kItemObtainedNew);
  }
  SyncCostumesWithCard(charaId, card->name.c_str(), GetCardRecord(i), i, this);
}

int32_t kxSaveData::CountOwnedCards() const {
  int64_t sum = 0;
  for (const kxSaveContentRow& row : GetSaveCardRows()) {
    const kxSaveItemEntry* r = GetCardRecord(row.saveIndex);
    if (r != nullptr && IsSaveContentAvailable(row)) sum += r->value;
  }
  return static_cast<int32_t>(std::min<int64_t>(sum, INT32_MAX));
}

int32_t kxSaveData::CountCollectedCards() const {
  int64_t sum = 0;
  for (const kxSaveContentRow& row : GetSaveCardRows()) {
    const kxSaveItemEntry* r = GetCardRecord(row.saveIndex);
    if (r == nullptr || !IsSaveContentAvailable(row) || (row.kind != 0 && row.kind != 1 && row.kind != 5)) continue;
    const int64_t term = static_cast<int64_t>(r->value) - (row.givenAtStart != 0 ? 1 : 0);
    if (term > 0) sum += term;
  }
  return static_cast<int32_t>(std::min<int64_t>(sum, INT32_MAX));
}

void kxSaveData::ResetCards() {
  for (kxSaveItemEntry& e : cards.records) e.Reset();
  for (const kxSaveContentRow& row : GetSaveCardRows())
    if (GetCardRecord(row.saveIndex) != nullptr && IsSaveContentAvailable(row) &&
        (row.initialState & (kItemObtainedNew | kItemObtainedSeen)) != 0)
      ChangeCardCount(row.saveIndex, 1);
  std::fill(std::begin(cards.zero), std::end(cards.zero), uint8_t{0});
}

bool kxSaveData::ValidateCards() {
  bool granted = false;
  for (int32_t i = 0; i < kSaveCardRecords; ++i) {
    kxSaveContentRow rowValue;
    const kxSaveContentRow* row = FindCardRow(i, &rowValue) ? &rowValue : nullptr;
    if (row == nullptr || !IsSaveContentAvailable(*row) ||
        (row->initialState & (kItemObtainedNew | kItemObtainedSeen)) == 0 || !IsItemUntouched(cards.records[i].state))
      continue;
    ChangeCardCount(i, 1);
    granted = true;
  }
  return granted;
}

void kxSaveData::CheckCardContent() {
  for (const kxSaveContentRow& row : GetSaveCardRows()) {
    if (!IsFirstArrivalKind(row.releaseKind)) continue;
    kxSaveItemEntry* r = GetCardRecord(row.saveIndex);
    if (r == nullptr) continue;
    if ((r->state & kItemBlockedMask) != 0) {
      r->state &= ~kItemBlockedMask;
      RunCardCascade(row.saveIndex);
    } else if (IsItemUntouched(r->state) &&
               (row.givenAtStart != 0 || (row.initialState & (kItemObtainedNew | kItemObtainedSeen)) != 0)) {
      GrantSaveCardState(*r);
      r->value = std::min<uint32_t>(r->value + 1, 99);
      r->state |= kItemNotice;
      RunCardCascade(row.saveIndex);
    }
  }
}

bool kxSaveData::IsSupportItemNew(int32_t i) const {
  return i >= 0 && i < kSaveSupportItems && IsItemObtainedAndNew(supportItems[i].state);
}

void kxSaveData::MarkSupportItemSeen(int32_t i) {
  if (i >= 0 && i < kSaveSupportItems) supportItems[i].state = MarkItemSeen(supportItems[i].state);
}
