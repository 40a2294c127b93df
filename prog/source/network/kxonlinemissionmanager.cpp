#include "network/kxonlinemissionmanager.h"

namespace {
kxOnlineMissionManager* g_manager = nullptr;
}  // namespace

kxOnlineMissionManager* kxOnlineMissionManager::Get() { return g_manager; }

void kxOnlineMissionManager::SetInstance(kxOnlineMissionManager* manager) { g_manager = manager; }

const kxOnlineMission* kxOnlineMissionManager::FindMission(int32_t id) const {
  for (const kxOnlineMission& mission : missions_)
    if (mission.id == id) return &mission;
  return nullptr;
}

bool kxOnlineMissionManager::IsReadyToClear(int32_t id) const {
  for (size_t i = 0; i < missions_.size(); ++i) {
    if (missions_[i].id != id) continue;
    const Progress& p = progress_[i];
    return p.done == 0 && missions_[i].condition != 1 && p.count >= missions_[i].target;
  }
  return false;
}

void kxOnlineMissionManager::AddMission(const kxOnlineMission& mission) {
  if (FindMission(mission.id) != nullptr) return;
  missions_.push_back(mission);
  progress_.push_back(Progress{});
}

void kxOnlineMissionManager::SetProgress(int32_t id, int32_t count, int32_t done) {
  for (size_t i = 0; i < missions_.size(); ++i)
    if (missions_[i].id == id) progress_[i] = Progress{count, done};
}

void kxOnlineMissionManager::AddRewardCampaign(int32_t index, const std::string& rewardName) {
  auto at = rewardCampaigns_.begin();
  while (at != rewardCampaigns_.end() && at->first <= index) ++at;
  rewardCampaigns_.insert(at, {index, rewardName});
}

bool kxOnlineMissionManager::IsRewardCampaignStarted(const char* itemName) const {
  if (itemName == nullptr) return false;
  for (const auto& [index, reward] : rewardCampaigns_)
    if (reward == itemName) return weeks_ >= index;
  return false;
}
