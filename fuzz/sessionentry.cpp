// A found lobby's row in the session list: any lobby attributes, owner and
// host profile give an entry whose rounds and time indices pick rows of the
// online rule tables, whose points stay in their range and whose name fits
// its buffer.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "mode/versusonline/kxonlineruletables.h"
#include "mode/versusonline/kxuiselectsession.h"
#include "network/kxnetsessionwin32.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // {u64 owner, 10 x {i32 present, i32 value}, i32 ping, u8 has profile,
  // profile bytes (96)}; what is missing stays zero.
  uint8_t bytes[8 + 80 + 4 + 1 + sizeof(kxNetPlayerProfile)] = {};
  std::memcpy(bytes, data, size < sizeof bytes ? size : sizeof bytes);
  kxNetSessionSearchResult result;
  uint64_t owner = 0;
  std::memcpy(&owner, bytes, 8);
  result.owner.Set(owner);
  for (int32_t i = 0; i < kxNetSessionSearchResult::kAttributeCount; ++i) {
    result.attributes[i].key = i;
    std::memcpy(&result.attributes[i].present, bytes + 8 + 8 * i, 4);
    std::memcpy(&result.attributes[i].value, bytes + 12 + 8 * i, 4);
  }
  int32_t ping = 0;
  std::memcpy(&ping, bytes + 88, 4);
  kxNetPlayerProfile profile;
  std::memcpy(static_cast<void*>(&profile), bytes + 93, sizeof profile);
  const kxNetPlayerProfile* host = bytes[92] != 0 ? &profile : nullptr;

  kxOnlineSessionEntry entry;
  kxBuildOnlineSessionEntry(&entry, 3, &result, host, ping);
  if (entry.roundsIndex < 0 || entry.roundsIndex >= kOnlineRoundChoiceCount) __builtin_trap();
  if (entry.timeIndex < 0 || entry.timeIndex >= kOnlineTimeChoiceCount) __builtin_trap();
  if (entry.host.profile.battlePoints > kNetMaxPoints) __builtin_trap();
  if (entry.grade < 0 || entry.grade > 3) __builtin_trap();
  if (entry.hostName.size() >= static_cast<size_t>(kxOnlineSessionEntry::kNameBytes)) __builtin_trap();
  (void)kxOnlineRoundTable(entry.roundsIndex);
  (void)kxOnlineTimeTable(entry.timeIndex);
  kxSaveMatchRecord record;
  kxNetRecordFromDisplay(&record, entry.host);
  return 0;
}
