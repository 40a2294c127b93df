#include "savedata/kxplayercarddata.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "cmn/kxgame.h"
#include "savedata/kxsavechara.h"
#include "savedata/kxsavedata.h"

namespace {

struct CardStatEntry {
  int32_t charaId;
  int64_t value;
};

// value × 1,000 / total, printed with two decimals and cut at the point.
int32_t CardShareOf(int64_t value, int64_t total) {
  if (total <= 0) return 0;
  char text[64];
  std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value) * 1000.0 / static_cast<double>(total));
  return static_cast<int32_t>(std::clamp<long long>(std::strtoll(text, nullptr, 10), 0, 1000));
}

void FillCardStatRows(kxPlayerCardStatRow* rows, std::vector<CardStatEntry>& list, int64_t total, bool raw) {
  std::stable_sort(list.begin(), list.end(),
                   [](const CardStatEntry& a, const CardStatEntry& b) { return a.value > b.value; });
  std::vector<int32_t> shares;
  for (const CardStatEntry& e : list)
    shares.push_back(raw ? static_cast<int32_t>(std::min<int64_t>(e.value, INT32_MAX)) : CardShareOf(e.value, total));
  if (!raw && !shares.empty()) {
    int64_t sum = 0;
    for (int32_t s : shares) sum += s;
    if (sum < 1000) {
      shares.front() += static_cast<int32_t>(1000 - sum);
    } else if (sum > 1000) {
      shares.back() = static_cast<int32_t>(std::clamp<int64_t>(1000 + shares.back() - sum, 0, 1000));
    }
  }
  for (int32_t n = 0; n < kxPlayerCardData::kRows; ++n) {
    const bool has = static_cast<int32_t>(list.size()) > n;
    SetStatisticRow(&rows[n], n, has ? list[n].charaId : -1, has ? shares[n] : 0);
  }
}

}  // namespace

kxPlayerCardData::kxPlayerCardData() {
  for (int32_t k = 0; k < kCategories; ++k)
    for (int32_t n = 0; n < kRows; ++n) {
      statsA[k][n].position = n;
      statsB[k][n].position = n;
    }
}

kxNetPlatformUser& kxNetPlatformUser::Get() {
  static kxNetPlatformUser user;
  return user;
}

void CopyPlayerCardName(char (&out)[kxPlayerCardData::kNameSize], const char* name) {
  std::memset(out, 0, sizeof out);
  if (name == nullptr) return;
  size_t n = std::strlen(name);
  if (n > sizeof out - 1) {
    n = sizeof out - 1;
    // Never keep part of a character: step back over continuation bytes.
    while (n > 0 && (static_cast<uint8_t>(name[n]) & 0xC0) == 0x80) --n;
  }
  std::memcpy(out, name, n);
}

void SetStatisticRow(kxPlayerCardStatRow* row, int32_t position, int32_t charaId, int32_t share, int32_t language) {
  if (row == nullptr) return;
  row->position = position;
  row->charaId = charaId;
  row->share = share;
  const int32_t shown = std::clamp(share, 0, 1000);
  const bool comma = language >= 2 && language <= 5;
  std::snprintf(row->text, sizeof row->text, comma ? "%d,%d" : "%d.%d", shown / 10, shown % 10);
}

void SetStatisticRow(kxPlayerCardStatRow* row, int32_t position, int32_t charaId, int32_t share) {
  SetStatisticRow(row, position, charaId, share, kxGame::GetLanguage());
}

void BuildPlayerCardData(kxPlayerCardData* card, const kxSaveData* record) {
  if (card == nullptr || record == nullptr) return;
  const kxSaveProfile& profile = record->profile;
  const kxNetPlatformUser& user = kxNetPlatformUser::Get();
  card->counters[0] = profile.onlineCounters[0];
  card->counters[1] = profile.onlineCounters[1];
  card->counters[2] = profile.onlineCounters[2];
  card->counters[3] = profile.onlineValue;
  card->counters[4] = profile.onlineCounter40;
  card->onlinePoints = profile.onlinePoints;
  card->ghostValue = record->ghost.ghostValue;
  card->playTimeMicroseconds = record->playTime.microseconds;
  card->cardSetting44 = profile.cardSettings[0];
  card->cardSetting48 = profile.cardSettings[1];
  card->selectedTitle = profile.GetSelectedTitle();
  card->regionCode = user.regionCode;
  CopyPlayerCardName(card->name, user.userName.c_str());
  std::memcpy(card->identity, user.identity, sizeof card->identity);
  for (int32_t k = 0; k < kxPlayerCardData::kCategories; ++k) {
    std::vector<CardStatEntry> listA, listB;
    int64_t totalA = 0, totalB = 0;
    for (int32_t slot = kxSaveCollection::kCharaSlots - 1; slot >= 0; --slot) {
      const int32_t id = GetCharaIdOfSlot(slot);
      if (id < 0 || !IsCharaRecordObtained(record, id)) continue;
      const kxSaveCharaRecord& chara = record->collection.charas[slot];
      if (chara.countersA[k] != 0) listA.push_back({id, chara.countersA[k]});
      if (chara.countersB[k] != 0) listB.push_back({id, chara.countersB[k]});
      totalA += chara.countersA[k];
      totalB += chara.countersB[k];
    }
    // Category 3 of counter A is the endless-battle best: shown as it is.
    FillCardStatRows(card->statsA[k], listA, totalA, k == 3);
    FillCardStatRows(card->statsB[k], listB, totalB, false);
  }
  card->ownedCards = static_cast<uint32_t>(record->CountOwnedCards());
}

void BuildPlayerCardDataFromSave(kxPlayerCardData* card) { BuildPlayerCardData(card, GetSaveData()); }
