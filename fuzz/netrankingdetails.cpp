// Leaderboard detail words as the broker hands them out: any 21 words (or a
// list of rows of them) decode into a profile and counters, and encoding
// those again keeps every field inside its bit range.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "network/kxnetrecords.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 64 * 1024) return 0;
  const size_t words = size / 4;
  std::vector<int32_t> details(words);
  if (words != 0) std::memcpy(details.data(), data, words * 4);
  for (size_t first = 0; first + kNetDetailWords <= words; first += kNetDetailWords) {
    kxNetPlayerProfile profile;
    kxNetBattleCounters counters;
    kxNetProfileFromDetails(&profile, &counters, details.data(), static_cast<int32_t>(first));
    kxNetRankingEntry entry;
    kxNetBuildRankingEntry(&entry, profile, counters);
    int32_t again[kNetDetailWords];
    kxNetRankingDetailsFromEntry(again, entry);
    if (again[6] > 0x1FFFF || again[7] > 0x3FFF || again[9] > 0x3FF || again[4] > 7) __builtin_trap();
  }
  return 0;
}
