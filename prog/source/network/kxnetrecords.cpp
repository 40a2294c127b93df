#include "network/kxnetrecords.h"

#include <algorithm>
#include <cstring>

#include "database/kxplayerparam.h"
#include "network/kxnetmanager.h"
#include "network/kxnetrecordkeeping.h"
#include "network/kxnetsession.h"
#include "network/kxnetsocket.h"
#include "savedata/kxmatchhistory.h"
#include "savedata/kxsavedata.h"
#include "zokxsystem.h"

namespace {

uint32_t Get32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}
uint16_t Get16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
uint64_t Get64(const uint8_t* p) { return Get32(p) | static_cast<uint64_t>(Get32(p + 4)) << 32; }
void Put32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}
void Put16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}
void Put64(uint8_t* p, uint64_t v) {
  Put32(p, static_cast<uint32_t>(v));
  Put32(p + 4, static_cast<uint32_t>(v >> 32));
}

uint32_t Low17(uint32_t word) { return word & kNetCountMask; }
uint32_t CapCount(uint32_t value) { return std::min(value, kNetMaxCount); }

kxNetPlayerProfile ReadProfile(const uint8_t* p) {
  kxNetPlayerProfile out;
  out.cardValue1 = static_cast<int16_t>(Get16(p));
  out.cardValue2 = static_cast<int16_t>(Get16(p + 2));
  out.cardValue3 = static_cast<int16_t>(Get16(p + 4));
  out.regionCode = p[6];
  out.zero7 = 0;
  out.battlePoints = Get32(p + 8);
  std::memcpy(out.userId.bytes, p + 12, sizeof out.userId.bytes);
  out.value48 = Get32(p + 48);
  out.value56 = Get64(p + 56);
  out.collectionCount = Get32(p + 64);
  for (int i = 0; i < 6; ++i) out.flags[i] = Get32(p + 68 + 4 * i);
  out.formatVersion = Get32(p + 92);
  return out;
}

void WriteProfile(uint8_t* p, const kxNetPlayerProfile& in) {
  std::memset(p, 0, sizeof(kxNetPlayerProfile));
  Put16(p, static_cast<uint16_t>(in.cardValue1));
  Put16(p + 2, static_cast<uint16_t>(in.cardValue2));
  Put16(p + 4, static_cast<uint16_t>(in.cardValue3));
  p[6] = in.regionCode;
  Put32(p + 8, in.battlePoints);
  std::memcpy(p + 12, in.userId.bytes, sizeof in.userId.bytes);
  Put32(p + 48, in.value48);
  Put64(p + 56, in.value56);
  Put32(p + 64, in.collectionCount);
  for (int i = 0; i < 6; ++i) Put32(p + 68 + 4 * i, in.flags[i]);
  Put32(p + 92, in.formatVersion);
}

kxNetBattleCounters ReadCounters(const uint8_t* p) {
  kxNetBattleCounters out;
  for (int i = 0; i < 3; ++i) out.words[i] = Get32(p + 4 * i);
  for (int i = 0; i < 3; ++i) out.favouriteIds[i] = Get16(p + 12 + 2 * i);
  out.disconnections = Get16(p + 18);
  return out;
}

void WriteCounters(uint8_t* p, const kxNetBattleCounters& in) {
  std::memset(p, 0, sizeof(kxNetBattleCounters));
  for (int i = 0; i < 3; ++i) Put32(p + 4 * i, in.words[i]);
  for (int i = 0; i < 3; ++i) Put16(p + 12 + 2 * i, in.favouriteIds[i]);
  Put16(p + 18, in.disconnections);
}

}  // namespace

void kxNetGetLocalUserId(kxNetUserId* out) {
  if (out == nullptr) return;
  out->Clear();
  out->Set(kxNetLocalUserId());
}

void kxNetGetPersonaName(char* out, const kxNetUserId& id) {
  if (out == nullptr) return;
  id.CopyName(out);
}

uint8_t kxNetRegionCodeOf(int32_t gameRegion) {
  switch (gameRegion) {
    case 0: return 2;
    case 2: return 1;
    case 3: return 3;
    default: return 0;
  }
}

void kxNetBuildProfile(kxNetPlayerProfile* profile, int32_t useCurrentPoints) {
  if (profile == nullptr) return;
  *profile = kxNetPlayerProfile{};
  const zokxSystem* system = zokxSystem::Get();
  profile->regionCode = kxNetRegionCodeOf(system != nullptr ? system->GetRegion() : 0);
  kxNetGetLocalUserId(&profile->userId);
  const kxSaveData* save = GetSaveData();
  if (save == nullptr) return;
  profile->cardValue1 = static_cast<int16_t>(save->profile.GetSelectedTitle());
  profile->cardValue2 = static_cast<int16_t>(save->profile.cardSettings[0]);
  profile->cardValue3 = static_cast<int16_t>(save->profile.cardSettings[1]);
  profile->battlePoints =
      std::min(useCurrentPoints == 1 ? kxNetCurrentProfile().battlePoints : save->profile.onlinePoints, kNetMaxPoints);
  profile->value48 = save->ghost.ghostValue;
  profile->value56 = save->playTime.microseconds;
  profile->collectionCount = static_cast<uint32_t>(save->CountOwnedCards());
}

void kxNetFighterUsageRanking(int32_t ids[3], uint32_t counts[3]) {
  for (int i = 0; i < 3; ++i) ids[i] = 0, counts[i] = 0;
  const kxSaveData* save = GetSaveData();
  if (save == nullptr) return;
  struct Use {
    int32_t id;
    uint32_t count;
  };
  std::vector<Use> uses;
  for (int32_t slot = 0; slot < kxSaveCollection::kCharaSlots; ++slot) {
    const int32_t id = GetCharaIdOfSlot(slot);
    if (id <= 0) continue;
    const uint32_t count = save->collection.charas[slot].countersA[0];
    if (count != 0) uses.push_back({id, count});
  }
  // Most used first; equal counts by fighter id, so every machine ranks alike.
  std::sort(uses.begin(), uses.end(),
            [](const Use& a, const Use& b) { return a.count != b.count ? a.count > b.count : a.id < b.id; });
  for (size_t i = 0; i < 3 && i < uses.size(); ++i) ids[i] = uses[i].id, counts[i] = uses[i].count;
}

void kxNetBuildCounters(kxNetBattleCounters* counters, int32_t useCurrent) {
  if (counters == nullptr) return;
  *counters = kxNetBattleCounters{};
  uint32_t wins = 0, losses = 0, played = 0, disconnections = 0;
  if (useCurrent == 1) {
    const kxNetBattleCounters& current = kxNetCurrentCounters();
    wins = Low17(current.words[0]);
    losses = Low17(current.words[1]);
    played = Low17(current.words[2]);
    disconnections = current.disconnections;
  } else if (const kxSaveData* save = GetSaveData()) {
    played = save->profile.onlineCounters[0];
    wins = save->profile.onlineCounters[1];
    losses = save->profile.onlineCounters[2];
    disconnections = save->profile.onlineCounter40;
  }
  counters->words[0] = CapCount(wins);
  counters->words[1] = CapCount(losses);
  counters->words[2] = CapCount(played);
  counters->disconnections = static_cast<uint16_t>(std::min(disconnections, kNetMaxDisconnections));
  int32_t ids[3];
  uint32_t uses[3];
  kxNetFighterUsageRanking(ids, uses);
  for (int i = 0; i < 3; ++i) {
    counters->favouriteIds[i] = static_cast<uint16_t>(ids[i]);
    counters->words[i] |= (uses[i] & 0x7FFF) << 17;
  }
}

void kxNetBuildRankingEntry(kxNetRankingEntry* entry, const kxNetPlayerProfile& profile,
                            const kxNetBattleCounters& counters) {
  if (entry == nullptr) return;
  uint8_t* b = entry->bytes;
  std::memset(b, 0, sizeof entry->bytes);
  Put64(b, profile.value56);
  Put32(b + 8, (profile.value48 & 0x7FFFFFF) | static_cast<uint32_t>(kNetRankingFormatVersion) << 27);
  Put32(b + 12, (profile.battlePoints & 0xFFFFFF) | (profile.regionCode & 7u) << 24);
  Put32(b + 16, Low17(counters.words[0]) | (profile.collectionCount & 0x3FFF) << 17);
  Put32(b + 20, Low17(counters.words[1]) | (static_cast<uint32_t>(profile.cardValue1) & 0x3FF) << 17);
  Put32(b + 24, Low17(counters.words[2]));
  for (int i = 0; i < 3; ++i) Put16(b + 28 + 2 * i, static_cast<uint16_t>(counters.words[i] >> 17));
  Put16(b + 34, counters.disconnections);
  for (int i = 0; i < 3; ++i) b[36 + i] = static_cast<uint8_t>(counters.favouriteIds[i]);
  std::memcpy(b + 39, profile.userId.bytes, sizeof profile.userId.bytes);
}

void kxNetRankingDetailsFromEntry(int32_t details[kNetDetailWords], const kxNetRankingEntry& entry) {
  if (details == nullptr) return;
  const uint8_t* b = entry.bytes;
  const uint32_t w8 = Get32(b + 8), w12 = Get32(b + 12), w16 = Get32(b + 16), w20 = Get32(b + 20), w24 = Get32(b + 24);
  uint32_t d[kNetDetailWords] = {};
  d[0] = Get32(b);
  d[1] = w8 & 0x7FFFFFF;
  d[2] = w8 >> 27;
  d[3] = w12 & 0xFFFFFF;
  d[4] = (w12 >> 24) & 7;
  d[5] = w12 >> 27;
  d[6] = Low17(w16);
  d[7] = (w16 >> 17) & 0x3FFF;
  d[8] = Low17(w20);
  d[9] = (w20 >> 17) & 0x3FF;
  d[10] = w20 >> 27;
  d[11] = Low17(w24);
  d[12] = w24 >> 17;
  for (int i = 0; i < 3; ++i) d[13 + i] = Get16(b + 28 + 2 * i);
  d[16] = Get16(b + 34);
  for (int i = 0; i < 3; ++i) d[17 + i] = b[36 + i];
  d[20] = Get32(b + 39);
  for (int i = 0; i < kNetDetailWords; ++i) details[i] = static_cast<int32_t>(d[i]);
}

void kxNetProfileFromDetails(kxNetPlayerProfile* profile, kxNetBattleCounters* counters, const int32_t* details,
                             int32_t firstWord) {
  if (profile == nullptr || counters == nullptr || details == nullptr || firstWord < 0) return;
  const int32_t* d = details + firstWord;
  auto u = [d](int i) { return static_cast<uint32_t>(d[i]); };
  *profile = kxNetPlayerProfile{};
  *counters = kxNetBattleCounters{};
  // The details carry only the low 32 bits of the 64-bit value.
  profile->value56 = static_cast<uint64_t>(static_cast<int64_t>(d[0]));
  profile->value48 = u(1);
  profile->formatVersion = u(2);
  profile->battlePoints = u(3);
  profile->regionCode = static_cast<uint8_t>(u(4));
  profile->collectionCount = u(7);
  profile->cardValue1 = static_cast<int16_t>(u(9));
  counters->words[0] = Low17(u(6)) | (u(13) & 0x7FFF) << 17;
  counters->words[1] = Low17(u(8)) | (u(14) & 0x7FFF) << 17;
  counters->words[2] = Low17(u(11)) | (u(15) & 0x7FFF) << 17;
  counters->disconnections = static_cast<uint16_t>(u(16));
  for (int i = 0; i < 3; ++i) counters->favouriteIds[i] = static_cast<uint16_t>(u(17 + i));
  // A platform user id is its account number over the individual account's
  // universe, type and instance.
  profile->userId.Set(u(20) != 0 ? 0x0110000100000000ull + u(20) : 0);
}

std::vector<kxNetSessionPair> kxNetLobbyAttributes(const kxNetPlayerProfile& p, const kxNetBattleCounters& c) {
  auto pair = [](int32_t key, uint32_t value) {
    kxNetSessionPair out;
    out.key = key;
    out.value = static_cast<int32_t>(value);
    return out;
  };
  uint32_t flagBits = 0;
  for (int i = 0; i < 6; ++i)
    if (p.flags[i] != 0) flagBits |= 1u << i;
  const uint32_t cards = ((static_cast<uint32_t>(p.cardValue1) & 0x3FF) << 20) |
                         ((static_cast<uint32_t>(p.cardValue2) & 0x3FF) << 10) |
                         (static_cast<uint32_t>(p.cardValue3) & 0x3FF);
  return {
      pair(10000, Low17(c.words[0])),
      pair(10001, c.words[0] >> 17),
      pair(10002, Low17(c.words[1])),
      pair(10003, c.words[1] >> 17),
      pair(10004, Low17(c.words[2])),
      pair(10005, c.words[2] >> 17),
      pair(10006, c.favouriteIds[0]),
      pair(10007, c.favouriteIds[1]),
      pair(10008, c.favouriteIds[2]),
      pair(10009, c.disconnections),
      pair(20000, static_cast<uint32_t>(p.userId.Get())),
      pair(20001, cards),
      pair(20002, p.battlePoints),
      pair(20003, p.value48),
      pair(20004, static_cast<uint32_t>(static_cast<int32_t>(static_cast<int16_t>(p.collectionCount)))),
      pair(20005, flagBits),
      pair(20006, static_cast<uint32_t>(p.value56)),
  };
}

void kxNetBuildLobbyAttributes(kxNetSession* session) {
  kxNetManager* manager = kxNetManager::GetInstance();
  if (session == nullptr || manager == nullptr) return;
  kxNetPlayerProfile profile = manager->localProfile;
  kxNetGetLocalUserId(&profile.userId);
  session->SetMemberAttributes(kxNetLobbyAttributes(profile, manager->localCounters));
}

void kxNetProfileFromLobby(kxNetPlayerProfile* profile, kxNetBattleCounters* counters,
                           const kxNetSessionSearchResult* result, const std::vector<kxNetSessionPair>& attributes,
                           uint64_t userId) {
  if (profile == nullptr || counters == nullptr) return;
  *profile = kxNetPlayerProfile{};
  *counters = kxNetBattleCounters{};
  for (const kxNetSessionPair& pair : attributes) {
    const uint32_t v = static_cast<uint32_t>(pair.value);
    if (pair.key == 20001) {
      profile->cardValue1 = static_cast<int16_t>((v >> 20) & 0x3FF);
      profile->cardValue2 = static_cast<int16_t>((v >> 10) & 0x3FF);
      profile->cardValue3 = static_cast<int16_t>(v & 0x3FF);
    } else if (pair.key == 20002) {
      profile->battlePoints = std::min(v, kNetMaxPoints);
    }
  }
  if (result != nullptr && result->attributes[5].present != 0)
    profile->regionCode = static_cast<uint8_t>(std::min<uint32_t>(result->attributes[5].value, kNetMaxRegion));
  profile->userId.Set(userId);
}

void kxNetDisplayFromRecord(kxNetDisplayRecord* display, const kxNetPlayerRecord& record) {
  if (display == nullptr) return;
  display->profile = record.profile;
  // Bytes 12-47 of the profile take the record's first 36 bytes.
  uint8_t head[sizeof record.userId + sizeof record.memberNumber];
  std::memcpy(head, record.userId.bytes, sizeof record.userId.bytes);
  Put32(head + sizeof record.userId.bytes, record.memberNumber);
  std::memcpy(display->profile.userId.bytes, head, sizeof display->profile.userId.bytes);
  display->counters = record.counters;
}

void kxNetFavouritesList(const kxNetBattleCounters& counters, kxNetFavourite list[3]) {
  if (list == nullptr) return;
  for (int i = 0; i < 3; ++i) list[i] = {i, counters.favouriteIds[i], static_cast<int32_t>(counters.words[i] >> 17)};
}

void kxNetClampProfile(kxNetPlayerProfile* profile) {
  if (profile == nullptr) return;
  profile->battlePoints = std::min(profile->battlePoints, kNetMaxPoints);
  profile->regionCode = static_cast<uint8_t>(std::min<uint32_t>(profile->regionCode, kNetMaxRegion));
}

void kxNetClampCounters(kxNetBattleCounters* counters) {
  if (counters == nullptr) return;
  for (uint32_t& word : counters->words) word = (word & ~kNetCountMask) | CapCount(Low17(word));
  counters->disconnections = static_cast<uint16_t>(std::min<uint32_t>(counters->disconnections, kNetMaxDisconnections));
  for (uint16_t& id : counters->favouriteIds)
    if (id != 0 && GetDuelPlayerParam(id) == nullptr) id = 0;
}

bool kxNetReadPlayerRecord(const uint8_t* bytes, uint32_t size, kxNetPlayerRecord* out) {
  if (bytes == nullptr || out == nullptr || size < sizeof(kxNetPlayerRecord)) return false;
  *out = kxNetPlayerRecord{};
  std::memcpy(out->userId.bytes, bytes, sizeof out->userId.bytes);
  out->memberNumber = Get32(bytes + 36);
  out->profile = ReadProfile(bytes + 40);
  out->counters = ReadCounters(bytes + 136);
  std::memcpy(out->buttonMap, bytes + 160, sizeof out->buttonMap);
  out->resultReported = bytes[171];
  out->host = Get32(bytes + 180);
  kxNetClampProfile(&out->profile);
  kxNetClampCounters(&out->counters);
  return true;
}

void kxNetInitHistoryEntry(kxSaveMatchRecord* entry) {
  if (entry == nullptr) return;
  std::memset(static_cast<void*>(entry), 0, sizeof *entry);
  uint8_t profile[sizeof(kxNetPlayerProfile)];
  WriteProfile(profile, kxNetPlayerProfile{});
  std::memcpy(static_cast<void*>(entry), profile, sizeof profile);
  entry->state = kItemUntouched;
}

void kxNetInitMatchHistory(kxSaveMatchRecord* history) {
  if (history == nullptr) return;
  for (int32_t i = 0; i < kNetHistoryEntries; ++i) kxNetInitHistoryEntry(&history[i]);
}

int32_t kxNetCountMatchHistory(const kxSaveMatchRecord* history) {
  if (history == nullptr) return 0;
  int32_t n = 0;
  for (int32_t i = 0; i < kNetHistoryEntries; ++i)
    if (IsItemObtained(history[i].state)) ++n;
  return n;
}

kxNetPlayerProfile kxNetHistoryProfile(const kxSaveMatchRecord& entry) {
  return ReadProfile(reinterpret_cast<const uint8_t*>(&entry));
}

kxNetBattleCounters kxNetHistoryCounters(const kxSaveMatchRecord& entry) { return ReadCounters(entry.matchData); }

void kxNetMatchRecordFromProfile(kxSaveMatchRecord* entry, const kxNetPlayerProfile& profile,
                                 const kxNetBattleCounters& counters) {
  if (entry == nullptr) return;
  kxNetPlayerProfile stored = profile;
  kxNetClampProfile(&stored);
  kxNetBattleCounters storedCounters = counters;
  kxNetClampCounters(&storedCounters);
  kxNetInitHistoryEntry(entry);
  uint8_t bytes[sizeof(kxNetPlayerProfile)];
  WriteProfile(bytes, stored);
  std::memcpy(static_cast<void*>(entry), bytes, sizeof bytes);
  entry->keepFlag = 0;
  WriteCounters(entry->matchData, storedCounters);
}

void kxNetAddMatchHistory(kxSaveProfile* save, const kxNetPlayerProfile& profile, const kxNetBattleCounters& counters) {
  if (save == nullptr) return;
  kxSaveMatchRecord entry;
  kxNetMatchRecordFromProfile(&entry, profile, counters);
  uint8_t match[sizeof(kxNetBattleCounters)];
  std::memcpy(match, entry.matchData, sizeof match);
  kxMatchHistory::Insert(save, entry, match);
}

void kxNetAddMatchHistory(const kxNetPlayerProfile& profile, const kxNetBattleCounters& counters) {
  if (kxSaveData* save = GetSaveData()) kxNetAddMatchHistory(&save->profile, profile, counters);
}

bool kxNetIsInMatchHistory(int32_t memberIndex) {
  kxNetManager* manager = kxNetManager::GetInstance();
  const kxSaveData* save = GetSaveData();
  if (manager == nullptr || save == nullptr) return false;
  const kxNetPlayerRecord* record = manager->FindMemberRecord(memberIndex);
  if (record == nullptr) return false;
  for (const kxSaveMatchRecord& entry : save->profile.matchHistory)
    if (kxNetHistoryProfile(entry).userId.Equals(record->userId)) return true;
  return false;
}
