// A peer's message-20 record: any 184 bytes read into a record whose profile
// and counters lie inside their formats' ranges, and the history keeps them
// so.
#include <cstddef>
#include <cstdint>

#include "network/kxnetrecords.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 4096) return 0;
  kxNetPlayerRecord record;
  if (!kxNetReadPlayerRecord(data, static_cast<uint32_t>(size), &record)) return 0;
  const kxNetBattleCounters& c = record.counters;
  if (record.profile.battlePoints > kNetMaxPoints || record.profile.regionCode > kNetMaxRegion) __builtin_trap();
  for (uint32_t word : c.words)
    if ((word & kNetCountMask) > kNetMaxCount) __builtin_trap();
  if (c.disconnections > kNetMaxDisconnections) __builtin_trap();
  kxNetDisplayRecord display;
  kxNetDisplayFromRecord(&display, record);
  kxNetRankingEntry entry;
  kxNetBuildRankingEntry(&entry, record.profile, record.counters);
  int32_t details[kNetDetailWords];
  kxNetRankingDetailsFromEntry(details, entry);
  if (details[2] != kNetRankingFormatVersion || details[3] > 0xFFFFFF) __builtin_trap();
  (void)kxNetLobbyAttributes(record.profile, record.counters);
  return 0;
}
