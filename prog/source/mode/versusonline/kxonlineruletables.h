#pragma once
// The round and time choices an online match offers: the search-condition
// screen's rows, a lobby's attributes 6 and 7 and the duel rule of a joined
// session all index these two tables.

#include <cstdint>

inline constexpr int32_t kOnlineRoundChoiceCount = 3;
inline constexpr int32_t kOnlineTimeChoiceCount = 4;
inline constexpr int32_t kOnlineNoTimeLimit = -1;

// Rounds for choices 0-2; a choice outside the table gives the middle row.
inline int32_t kxOnlineRoundTable(int32_t index) {
  constexpr int32_t kRounds[kOnlineRoundChoiceCount] = {1, 3, 5};
  return index >= 0 && index < kOnlineRoundChoiceCount ? kRounds[index] : kRounds[1];
}

// Seconds for choices 0-3 (-1 plays with no limit); a choice outside the
// table gives 99 seconds.
inline int32_t kxOnlineTimeTable(int32_t index) {
  constexpr int32_t kSeconds[kOnlineTimeChoiceCount] = {30, 60, 99, kOnlineNoTimeLimit};
  return index >= 0 && index < kOnlineTimeChoiceCount ? kSeconds[index] : kSeconds[2];
}
