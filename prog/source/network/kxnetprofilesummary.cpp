#include "network/kxnetprofilesummary.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "network/kxnetrecords.h"

void BuildProfileSummary(kxProfileSummary* summary, const kxNetPlayerProfile& profile,
                         const kxNetBattleCounters& counters) {
  if (summary == nullptr) return;
  ClearProfileSummary(summary);
  const std::string name = profile.userId.GetName();
  const size_t length = std::min(name.size(), static_cast<size_t>(kxProfileSummary::kNameLength));
  std::memcpy(summary->name, name.data(), length);
  summary->name[length] = '\0';
  summary->userId.Copy(profile.userId);
  summary->points = std::min(profile.battlePoints, kNetMaxPoints);
  summary->secondScore = std::min(profile.value48, kxProfileSummary::kMaxSecondScore);
  summary->regionCode = profile.regionCode;
  summary->wins = std::min(counters.words[0] & kNetCountMask, kNetMaxCount);
  summary->losses = std::min(counters.words[1] & kNetCountMask, kNetMaxCount);
  summary->matches = std::min(counters.words[2] & kNetCountMask, kNetMaxCount);
  summary->disconnections = std::min<uint32_t>(counters.disconnections, kNetMaxDisconnections);
}

void ClearProfileSummary(kxProfileSummary* summary) {
  if (summary != nullptr) *summary = kxProfileSummary();
}
