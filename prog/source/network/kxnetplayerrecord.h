#pragma once
// The records that describe an online player: the 96-byte profile, the
// 24-byte battle counters, the 184-byte player record that carries both in
// game message 20 and the 32-byte battle record. Every multi-byte field is
// little-endian and every record packed, so a record is sent and stored as
// its bytes.

#include <cstdint>

#include "network/kxnetuserid.h"

struct kxPlayerCardData;

#pragma pack(push, 1)

struct kxNetPlayerProfile {
  int16_t cardValue1 = 8;  // the selected title
  int16_t cardValue2 = 0;
  int16_t cardValue3 = 0;
  uint8_t regionCode = 2;
  uint8_t zero7 = 0;
  uint32_t battlePoints = 0;  // 0-9,999,999
  kxNetUserId userId;
  uint32_t value48 = 0;
  uint8_t zero52[4] = {};
  uint64_t value56 = 0;
  uint32_t collectionCount = 0;
  uint32_t flags[6] = {};
  uint32_t formatVersion = 0;
};
static_assert(sizeof(kxNetPlayerProfile) == 96, "the profile is 96 bytes");

struct kxNetBattleCounters {
  // Low 17 bits wins, losses and matches played; upper 15 bits the use
  // counts of the three favourite fighters.
  uint32_t words[3] = {};
  uint16_t favouriteIds[3] = {};
  uint16_t disconnections = 0;  // 0-50,000
  uint8_t zero20[4] = {};
};
static_assert(sizeof(kxNetBattleCounters) == 24, "the battle counters are 24 bytes");

struct kxNetPlayerRecord {
  kxNetUserId userId;
  uint32_t memberNumber = 0;
  kxNetPlayerProfile profile;
  kxNetBattleCounters counters;
  uint8_t buttonMap[10] = {};
  uint8_t zero170 = 0;
  uint8_t resultReported = 0;
  uint8_t zero172[8] = {};
  uint32_t host = 0;  // 1 when the sender owns the lobby
};
static_assert(sizeof(kxNetPlayerRecord) == 184, "the player record is 184 bytes");

struct kxNetBattleRecord {
  uint16_t version = 1;
  uint8_t penaltyLevel = 0;    // 0-3
  uint8_t penaltyPending = 0;  // 1 after an online battle was left improperly
  kxNetBattleCounters counters;
  uint32_t battlePoints = 0;
};
static_assert(sizeof(kxNetBattleRecord) == 32, "the battle record is 32 bytes");

#pragma pack(pop)

// The card another player's profile and counters show: the counts capped
// for display, the favourites as the first rows of every statistic and the
// platform's name of the profile's user id.
void BuildPlayerCardDataFromRecord(kxPlayerCardData* card, const kxNetPlayerProfile& profile,
                                   const kxNetBattleCounters& counters);
