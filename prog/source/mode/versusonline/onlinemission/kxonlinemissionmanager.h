#pragma once
// The online missions: weekly campaigns of five missions, one campaign a
// week counted from a fixed start date, read from
// "data/param/online/OnlineMissionParam.bin.tgbin". The manager works out
// the current campaign from the server time, counts the events that the
// battle reports for the human side, decides at the end of each online
// match which missions are fulfilled, and answers the screens (lists,
// progress, reward names, new-marks). Progress lives in the save record's
// 64 progress entries (by mission id) and 12 campaign new-flags.
//
// The manager knows nothing of the battle's objects: the battle installs a
// duel source that describes the running duel (mode, sides, characters,
// stage, winner) whenever the manager asks.

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "base/rxdatetime.h"

struct kxSaveOnlineMissionEntry;

struct kxOnlineMission {
  int32_t campaign = 0;      // 0-11
  int32_t id = -1;           // 0-63: the index of its progress entry
  int32_t condition = 0;     // 1: only a won match counts
  int32_t modes = 0;         // 6: player and ranked matches; else ranked only
  int32_t fighterGroup = 0;  // 0 any; 1-8 model code's first digit; 9, 10 lists
  std::string fighterCode;
  std::string opponentCode;
  int32_t target = 1;  // 1-255
  std::string stageName;
  std::string textId;
  int32_t slot = 0;  // 0-4, also the difficulty shown as one to five stars
  std::string eventText;
  int32_t gold = 0;
  int32_t rewardKind = 0;  // the campaign's reward item (slot-0 mission)
  std::string rewardName;
  std::string bannerName;
  int32_t fighterId = 0;  // character ids of the two codes (0: none)
  int32_t opponentId = 0;
};

// The running duel as the missions see it; side 0 or 1 by the duel's sides.
struct kxOnlineMissionDuel {
  int32_t mode = 0;  // 6 player match, 7 ranked match
  int32_t humanSide = 0;
  int32_t charaId[2] = {0, 0};
  std::string modelCode[2];      // the fighters' model codes
  std::string supportModelCode;  // the human side's support character's
  int32_t stageId = 0;
  int32_t winner = -1;  // the match winner's side, -1 none
  // The human side's special level when it plays the magnet fighter, -1
  // for any other fighter.
  int32_t specialLevel = -1;
};

class kxOnlineMissionManager {
 public:
  static constexpr const char* kPath = "data/param/online/OnlineMissionParam.bin.tgbin";
  static constexpr const char* kChunkName = "OnlineMissionParam";
  static constexpr size_t kHeaderSize = 16;
  static constexpr size_t kRecordSize = 104;
  static constexpr int32_t kCampaigns = 12;
  static constexpr int32_t kSlots = 5;
  static constexpr int32_t kMissionIds = 64;
  static constexpr int64_t kSecondsPerWeek = 604800;
  // Mission 6 counts only the lens and laser skills of fighter "2qok".
  static constexpr const char* kLensSkillName = "2qok_sklLens";
  static constexpr const char* kLaserSkillName = "2qok_sklLaser";
  static constexpr int32_t kSkillMission = 6;
  static constexpr int32_t kSpecialLevelMission = 12;
  static constexpr int32_t kSupportCallMission = 51;

  // Describes the running online duel; false when there is none.
  using DuelSource = bool (*)(kxOnlineMissionDuel* out);
  // Seconds since 1601-01-01 (the server time); the language index for the
  // week's zone (0 Japanese: local time).
  using ClockSource = int64_t (*)();
  using LanguageSource = int32_t (*)();

  kxOnlineMissionManager();
  ~kxOnlineMissionManager();
  kxOnlineMissionManager(const kxOnlineMissionManager&) = delete;
  kxOnlineMissionManager& operator=(const kxOnlineMissionManager&) = delete;

  // The process-wide manager; Create deletes a previous one first.
  static kxOnlineMissionManager* Get();
  static kxOnlineMissionManager* Create();
  static void Destroy();
  // Tests may install their own manager (null removes it).
  static void SetInstance(kxOnlineMissionManager* manager);

  static void SetDuelSource(DuelSource source);
  static void SetClockSource(ClockSource source);
  static void SetLanguageSource(LanguageSource source);

  // The resident table; then the campaign of the server time.
  void Load();
  // Reads a table's chunk bytes. A count, offset or string outside the bytes
  // leaves the table empty; a record whose id, campaign or slot is out of
  // range is skipped.
  void LoadPayload(const uint8_t* data, size_t size);
  void Clear();

  void UpdateCampaign();
  int32_t GetCampaign() const { return campaign_; }
  int32_t GetWeeks() const { return weeks_; }
  int32_t GetMissionCount() const { return missionCount_; }
  const rxDateTime& GetBaseDate() const { return baseDate_; }

  std::vector<const kxOnlineMission*> GetActiveMissions() const;
  std::vector<const kxOnlineMission*> GetCampaignMissions(int32_t campaign) const;
  const kxOnlineMission* FindMission(int32_t id) const;
  const kxOnlineMission* FindMissionAt(int32_t campaign, int32_t slot) const;

  void ReportEvent(int32_t id, const char* eventName);
  void ReportEventAll(const char* eventName);
  void ReportSupportCall(int32_t id);
  void ResetEventCounts();
  std::vector<const kxOnlineMission*> EvaluateMatch();
  const kxOnlineMission* GetPendingCampaignReward(int32_t campaign) const;

  bool IsReadyToClear(int32_t id) const;
  void GetProgressText(std::string& out, int32_t id) const;
  void GetRewardName(std::string& out, const kxOnlineMission* mission) const;
  bool IsRewardCampaignStarted(const char* itemName) const;
  bool HasNew(int32_t any) const;
  void GetWeekStart(rxDateTime* out) const;

  // The progress entry of a mission id (null outside 0-63 or without a save).
  static kxSaveOnlineMissionEntry* Progress(int32_t id);

 private:
  bool PassesFilters(const kxOnlineMission& m, const kxOnlineMissionDuel& duel) const;
  static bool PassesMode(const kxOnlineMission& m, const kxOnlineMissionDuel& duel);
  static void Count(int32_t id);

  std::map<int32_t, kxOnlineMission> missions_;
  int32_t missionCount_ = 0;
  int32_t campaignTable_[kCampaigns * kSlots];
  rxDateTime baseDate_;
  int32_t weeks_ = 0;
  int32_t campaign_ = 0;
};
