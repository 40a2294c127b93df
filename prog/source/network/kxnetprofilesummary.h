#pragma once
// The short description of a player that lists and cards show: the
// platform's display name of the profile's user, the user id, the battle
// points, the second score, the region and the match counters, each within
// its display range.

#include <cstdint>

#include "network/kxnetplayerrecord.h"

struct kxProfileSummary {
  static constexpr int32_t kNameLength = 128;
  static constexpr uint32_t kMaxSecondScore = 99999999;

  char name[kNameLength + 1] = {};
  kxNetUserId userId;
  uint32_t points = 0;       // 0-9,999,999
  uint32_t secondScore = 0;  // 0-99,999,999
  uint8_t regionCode = 0;
  uint32_t wins = 0;  // each 0-99,999
  uint32_t losses = 0;
  uint32_t matches = 0;
  uint32_t disconnections = 0;  // 0-50,000
};

void BuildProfileSummary(kxProfileSummary* summary, const kxNetPlayerProfile& profile,
                         const kxNetBattleCounters& counters);
void ClearProfileSummary(kxProfileSummary* summary);
