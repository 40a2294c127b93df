#pragma once
// The online missions as the battle reads them: the current campaign's
// missions (id, slot 0-4, which is also the difficulty shown as stars, and
// description text), each with its progress (count toward its target, done
// flag), and whether a mission is ready to be cleared. The online-mission
// screens own the table, the campaign and the saved progress and install
// the manager; until then there is none.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct kxOnlineMission {
  int32_t id = -1;
  int32_t campaign = 0;
  int32_t slot = 0;       // 0-4: place in the campaign, shown as 1-5 stars
  int32_t condition = 0;  // 1: only a won match counts (cleared at the end)
  int32_t target = 1;
  std::string textId;
  std::string bannerName;  // the banner picture of the mode select
};

class kxOnlineMissionManager {
 public:
  // The process-wide manager, null before one is installed.
  static kxOnlineMissionManager* Get();
  static void SetInstance(kxOnlineMissionManager* manager);

  // Per battle: the campaign from the current date, and the event counts
  // of the match reset. Nothing more here while the campaign is not built.
  void UpdateCampaign() {}
  void ResetEventCounts() {}
  // A battle event that may count toward a mission (its id and the mission
  // key); nothing counts yet while the campaign is not built.
  void ReportEvent(int32_t event, const char* key) { (void)event, (void)key; }

  // The current campaign's missions in slot order.
  const std::vector<kxOnlineMission>& GetActiveMissions() const { return missions_; }
  const kxOnlineMission* FindMission(int32_t id) const;
  // The mission exists, is not done, does not wait for the match's end
  // (condition 1) and its count has reached its target.
  bool IsReadyToClear(int32_t id) const;

  void AddMission(const kxOnlineMission& mission);
  // The progress of a mission (nothing for an unknown id).
  void SetProgress(int32_t id, int32_t count, int32_t done);

  // The campaigns by index with their slot-0 reward, and the weeks the
  // online missions have run. A reward's campaign has started when the
  // first campaign (in index order) offering it has an index not above
  // the weeks; an item no campaign offers has none.
  void AddRewardCampaign(int32_t index, const std::string& rewardName);
  void SetWeeks(int32_t weeks) { weeks_ = weeks; }
  bool IsRewardCampaignStarted(const char* itemName) const;
  // The shop's name for it: the online missions grant the item.
  bool IsRewardReached(const char* itemName) const { return IsRewardCampaignStarted(itemName); }

 private:
  struct Progress {
    int32_t count = 0;
    int32_t done = 0;
  };
  std::vector<kxOnlineMission> missions_;
  std::vector<Progress> progress_;
  std::vector<std::pair<int32_t, std::string>> rewardCampaigns_;
  int32_t weeks_ = 0;
};
