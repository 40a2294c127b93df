// The profile section: online points, the selected title and the title
// table, the dormant tables, the match history and the online-mission
// progress.
#include <algorithm>
#include <cstring>

#include "database/kxplayerparam.h"
#include "savedata/kxmatchhistory.h"
#include "savedata/kxsavecontent.h"
#include "savedata/kxsavedata.h"

namespace {

constexpr int32_t kProfileTitles = 1024;
constexpr int32_t kProfileHistory = 300;

// The title availability test: the row exists, its release kind is neither
// negative nor 3 and the data version reaches its required version.
bool IsProfileTitleAvailable(int32_t i) {
  if (i < 0 || i >= kProfileTitles) return false;
  kxSaveContentRow row;
  return FindSaveTitleRow(i, &row) && row.releaseKind >= 0 && row.releaseKind != 3 &&
         GetGameVersion() >= row.requiredVersion;
}

void ResetProfileMatchRecord(kxSaveMatchRecord& r) {
  std::memset(static_cast<void*>(&r), 0, sizeof r);
  r.value0 = 8;
  r.value6 = 2;
  r.state = kItemUntouched;
}

int32_t CountProfileHistoryInUse(const kxSaveProfile& profile) {
  int32_t used = 0;
  for (const kxSaveMatchRecord& r : profile.matchHistory)
    if (IsItemObtained(r.state)) ++used;
  return std::min(used, kProfileHistory);
}

// Takes record j out of the first `used` ones; the records behind it move
// up and the freed last one is reset.
void RemoveProfileMatchRecord(kxSaveProfile& profile, int32_t j, int32_t used) {
  for (int32_t k = j; k + 1 < used; ++k) profile.matchHistory[k] = profile.matchHistory[k + 1];
  ResetProfileMatchRecord(profile.matchHistory[used - 1]);
}

}  // namespace

void kxSaveProfile::Reset() {
  std::memset(static_cast<void*>(this), 0, sizeof *this);
  selectedTitle = kDefaultTitle;
  for (int32_t i = 0; i < kProfileTitles; ++i) {
    titles[i].Reset();
    kxSaveContentRow row;
    if (FindSaveTitleRow(i, &row) && IsSaveContentAvailable(row))
      titles[i].state = MergeItemState(titles[i].state, row.initialState);
  }
  for (kxSaveItemEntry& e : dormant41016) e.Reset();
  for (kxSaveItemEntry& e : dormant51256) e.Reset();
  for (kxSaveMatchRecord& r : matchHistory) ResetProfileMatchRecord(r);
  for (kxSaveOnlineMissionEntry& e : onlineMissions) e.value8 = 1;
  for (uint32_t& v : onlineMissionValues) v = 1;
}

void kxSaveProfile::SetOnlinePoints(uint32_t points) { onlinePoints = std::min(points, kMaxOnlinePoints); }

uint32_t kxSaveProfile::GetSelectedTitle() const {
  return IsProfileTitleAvailable(static_cast<int32_t>(selectedTitle)) ? selectedTitle : 0;
}

kxSaveItemEntry* kxSaveProfile::GetTitleEntry(int32_t i) { return i >= 0 && i < kProfileTitles ? &titles[i] : nullptr; }

const kxSaveItemEntry* kxSaveProfile::GetTitleEntry(int32_t i) const {
  return const_cast<kxSaveProfile*>(this)->GetTitleEntry(i);
}

bool kxSaveProfile::IsTitleObtained(int32_t i) const {
  return IsProfileTitleAvailable(i) && IsItemObtained(titles[i].state);
}
bool kxSaveProfile::IsTitleNew(int32_t i) const {
  return IsProfileTitleAvailable(i) && IsItemObtainedAndNew(titles[i].state);
}
bool kxSaveProfile::IsTitleListed(int32_t i) const {
  return IsProfileTitleAvailable(i) && IsItemListed(titles[i].state);
}
bool kxSaveProfile::IsTitleListedFirstKind(int32_t i) const {
  return IsProfileTitleAvailable(i) && IsItemListedFirstKind(titles[i].state);
}
bool kxSaveProfile::IsTitleObtainedOrListed(int32_t i) const {
  const kxSaveItemEntry* e = GetTitleEntry(i);
  return e != nullptr && IsItemObtainedOrListed(e->state);
}

void kxSaveProfile::MergeTitle(int32_t i, uint32_t state) {
  if (kxSaveItemEntry* e = GetTitleEntry(i)) e->state = MergeItemState(e->state, state);
}

kxSaveItemEntry* kxSaveProfile::GetDormantEntry256(int32_t i) { return i >= 0 && i < 256 ? &dormant41016[i] : nullptr; }
kxSaveItemEntry* kxSaveProfile::GetDormantEntry512(int32_t i) { return i >= 0 && i < 512 ? &dormant51256[i] : nullptr; }

kxSaveOnlineMissionEntry* kxSaveProfile::GetOnlineMissionProgress(int32_t k) {
  return k >= 0 && k < 64 ? &onlineMissions[k] : nullptr;
}

uint32_t kxSaveProfile::GetOnlineMissionValue(int32_t i) const { return i >= 0 && i < 12 ? onlineMissionValues[i] : 0; }

void kxSaveProfile::SetOnlineMissionValue(int32_t i, uint32_t value) {
  if (i >= 0 && i < 12) onlineMissionValues[i] = value;
}

bool kxSaveProfile::IsInMatchHistory(const uint8_t identity[16]) const {
  if (identity == nullptr) return false;
  for (const kxSaveMatchRecord& r : matchHistory)
    if (std::memcmp(r.identity, identity, sizeof r.identity) == 0) return true;
  return false;
}

bool kxSaveProfile::ValidateTitles() {
  bool changed = false;
  for (int32_t i = 0; i < kProfileTitles; ++i) {
    kxSaveContentRow row;
    if (!FindSaveTitleRow(i, &row) || !IsSaveContentAvailable(row) || IsItemObtained(titles[i].state)) continue;
    const uint32_t merged = MergeItemState(titles[i].state, row.initialState);
    changed |= merged != titles[i].state;
    titles[i].state = merged;
  }
  return changed;
}

void kxSaveProfile::CheckTitleContent() {
  for (const kxSaveContentRow& row : GetSaveTitleRows()) {
    kxSaveItemEntry* e = GetTitleEntry(row.saveIndex);
    if (e == nullptr || !IsSaveContentArrival(row)) continue;
    if (IsProfileTitleAvailable(row.saveIndex)) {
      e->state &= ~kItemBlockedMask;
      if (IsItemUntouched(e->state)) e->state = MergeItemState(e->state, row.initialState);
    } else if (IsItemObtained(e->state)) {
      e->state |= kItemWithheld;
      if (selectedTitle == static_cast<uint32_t>(row.saveIndex)) selectedTitle = kDefaultTitle;
    }
  }
}

void kxMatchHistory::Insert(kxSaveProfile* profile, const kxSaveMatchRecord& player, const uint8_t* matchData) {
  if (profile == nullptr) return;
  int32_t used = CountProfileHistoryInUse(*profile);
  uint32_t keep = player.keepFlag;
  for (int32_t j = 0; j < used; ++j) {
    if (std::memcmp(profile->matchHistory[j].identity, player.identity, sizeof player.identity) != 0) continue;
    keep = profile->matchHistory[j].keepFlag;
    RemoveProfileMatchRecord(*profile, j, used--);
    break;
  }
  if (used == kProfileHistory) {
    int32_t dropped = -1;
    for (int32_t j = 0; j < used && dropped < 0; ++j)
      if (profile->matchHistory[j].keepFlag == 0) dropped = j;
    // With every record kept, the last one is overwritten.
    if (dropped >= 0) RemoveProfileMatchRecord(*profile, dropped, used);
    --used;
  }
  kxSaveMatchRecord& slot = profile->matchHistory[used];
  // The slot's state keeps its other bits: bits 0, 1, 5 and 6 are cleared,
  // then 5 and 6 set.
  const uint32_t slotState = slot.state;
  slot = player;
  if (matchData != nullptr) std::memcpy(slot.matchData, matchData, sizeof slot.matchData);
  slot.keepFlag = keep;
  slot.state = (slotState & ~(0x3u | kItemObtainedNew | kItemObtainedSeen)) | kItemObtainedNew | kItemObtainedSeen;
}

void kxMatchHistory::Insert(const kxSaveMatchRecord& player, const uint8_t* matchData) {
  if (kxSaveData* save = GetSaveData()) Insert(&save->profile, player, matchData);
}
