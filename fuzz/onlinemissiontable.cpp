// The online mission table: any payload loads whole, without its bad
// records, or empty, and every query answers from what was loaded.
#include <cstddef>
#include <cstdint>
#include <string>

#include "mode/versusonline/onlinemission/kxonlinemissionmanager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 20)) return 0;
  kxOnlineMissionManager missions;
  missions.LoadPayload(data, size);
  if (missions.GetMissionCount() < 0 || missions.GetMissionCount() > kxOnlineMissionManager::kMissionIds)
    __builtin_trap();
  for (int32_t campaign = -1; campaign <= kxOnlineMissionManager::kCampaigns; ++campaign) {
    for (const kxOnlineMission* m : missions.GetCampaignMissions(campaign)) {
      if (m->id < 0 || m->id >= kxOnlineMissionManager::kMissionIds) __builtin_trap();
      std::string text;
      missions.GetProgressText(text, m->id);
      missions.GetRewardName(text, m);
      (void)missions.IsReadyToClear(m->id);
      (void)missions.IsRewardCampaignStarted(m->rewardName.c_str());
    }
    (void)missions.GetPendingCampaignReward(campaign);
  }
  (void)missions.HasNew(0);
  (void)missions.HasNew(1);
  return 0;
}
