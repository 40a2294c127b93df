#include "savedata/kxsaveachievement.h"

#include <set>

#include "database/kxdatabasecommon.h"
#include "database/kxdatabasestage.h"
#include "os/os.h"
#include "savedata/kxsavecontent.h"
#include "savedata/kxsavedata.h"
#include "savedata/kxsavemission.h"

namespace {

kxAchievementUnlockFn g_achievementUnlock = nullptr;

// The achievement of each story or main-mode group 0-8 cleared.
constexpr int32_t kGroupClearedAchievement[kStoryGroups] = {1, 3, 5, 8, 10, 12, 14, 16, 18};
constexpr int32_t kAllGroupsAchievement = 1;
// Stage rows above this number keep no stage flags.
constexpr int32_t kMaxFlaggedStageNumber = 100;
constexpr int32_t kStageFlagSlots = 32;

bool IsStageRowUsable(const kxDatabaseStageRecord& r) {
  return kxIsContentSelectable(r.availability, r.version) && r.version <= kMaxFlaggedStageNumber;
}

const kxDatabaseStageRecord* FindStageRowById(uint32_t id) {
  const kxDatabaseStageRecord* rows = kxDatabaseStage::GetRecords();
  for (int32_t i = 0; i < kxDatabaseStage::kRecordCount; ++i)
    if (rows[i].id == id) return &rows[i];
  return nullptr;
}

const kxDatabaseStageRecord* FindStageRowBySlot(int32_t slot) {
  const kxDatabaseStageRecord* rows = kxDatabaseStage::GetRecords();
  for (int32_t i = 0; i < kxDatabaseStage::kRecordCount; ++i)
    if (rows[i].index == slot) return &rows[i];
  return nullptr;
}

bool IsHumanBattleSide(const kxSaveBattleView& battle, int32_t side) {
  return battle.exists && side >= 0 && side < 2 && battle.humanSide[side];
}

void ReportStageEvent(int32_t side, uint8_t* flags, int32_t stageAchievement, int32_t allAchievement) {
  const kxSaveBattleView battle = GetSaveBattleView();
  if (!IsHumanBattleSide(battle, side) || GetSaveData() == nullptr) return;
  const kxDatabaseStageRecord* row = FindStageRowById(static_cast<uint32_t>(battle.stageId));
  if (row == nullptr || !IsStageRowUsable(*row)) return;
  if (row->index >= 0 && row->index < kStageFlagSlots) {
    flags[row->index] = 1;
    IncrementAchievement(stageAchievement);
  }
  int32_t flagged = 0;
  for (int32_t slot = 0; slot < kStageFlagSlots; ++slot) {
    const kxDatabaseStageRecord* r = FindStageRowBySlot(slot);
    if (r != nullptr && IsStageRowUsable(*r) && flags[slot] == 1) ++flagged;
  }
  if (flagged >= CountEligibleStages()) IncrementAchievement(allAchievement);
}

// Obtained entries among a table's rows of kind 1 or 5.
template <typename Lookup>
int32_t CountObtainedRows(const kxSaveContentTable& table, Lookup entryOf) {
  int32_t n = 0;
  for (const kxSaveContentRow& row : table.rows) {
    if (row.kind != 1 && row.kind != 5) continue;
    const kxSaveItemEntry* entry = entryOf(row);
    if (entry != nullptr && IsItemObtained(entry->state)) ++n;
  }
  return n;
}

// Play time: the mark the next measurement counts from, and the switch.
uint64_t g_playTimeMark = 0;
int32_t g_playTimeCounting = 1;

uint64_t NowOr(uint64_t t) { return t != 0 ? t : os::NowMicroseconds(); }

}  // namespace

void SetAchievementUnlockHook(kxAchievementUnlockFn unlock) { g_achievementUnlock = unlock; }
kxAchievementUnlockFn GetAchievementUnlockHook() { return g_achievementUnlock; }

int32_t GetAchievementThreshold(int32_t n) { return n >= 0 && n < kAchievementCount ? 1 : 0; }

bool IncrementAchievement(int32_t n) {
  kxSaveData* save = GetSaveData();
  if (save == nullptr || n < 0 || n >= kAchievementCount) return false;
  uint32_t& counter = save->achievements.counters[n];
  if (counter < static_cast<uint32_t>(kxSaveData::kAchievementMax)) ++counter;
  if (counter < static_cast<uint32_t>(GetAchievementThreshold(n))) return false;
  if (g_achievementUnlock != nullptr) g_achievementUnlock(n);
  return true;
}

void ReportBattleEvent(int32_t k, int32_t side) {
  if (k < 0 || k > 7) return;
  if (!IsHumanBattleSide(GetSaveBattleView(), side)) return;
  IncrementAchievement(22 + k);
}

void ReportModeEvent(int32_t k) {
  if (k < 0 || k > 6) return;
  const int32_t n = 39 + k;
  IncrementAchievement(n);
  const kxSaveData* save = GetSaveData();
  if (n == 43 && save != nullptr && save->achievements.counters[43] >= 100) IncrementAchievement(45);
}

int32_t CountCollection() {
  kxSaveData* save = GetSaveData();
  if (save == nullptr) return 0;
  const kxSaveContentTables& tables = GetSaveContentTables();
  kxSaveCollection& c = save->collection;
  int32_t sum = CountObtainedRows(tables.galleryArt, [&](const kxSaveContentRow& r) {
    return static_cast<const kxSaveItemEntry*>(c.GetGalleryArtEntry(r.saveIndex));
  });
  for (int32_t chara = 0; chara <= 110; ++chara) {
    for (int32_t i = 0;; ++i) {
      const kxSaveContentRow* row = tables.costumes.FindCharaRow(chara, i);
      if (row == nullptr) break;
      if (row->kind != 1 && row->kind != 5) continue;
      const kxSaveItemEntry* entry = c.FindCostumeEntry(row->name.c_str());
      if (entry != nullptr && IsItemObtained(entry->state)) ++sum;
    }
  }
  sum += CountObtainedRows(tables.music, [&](const kxSaveContentRow& r) {
    return static_cast<const kxSaveItemEntry*>(c.GetMusicEntry(r.saveIndex));
  });
  std::set<int32_t> soundItems;
  for (const kxSaveContentRow& row : tables.soundItems.rows) {
    if (row.kind != 1 && row.kind != 5) continue;
    const kxSaveItemEntry* entry = c.GetSoundItemEntry(row.saveIndex);
    if (entry != nullptr && IsItemObtained(entry->state)) soundItems.insert(row.saveIndex);
  }
  sum += static_cast<int32_t>(soundItems.size());
  return sum + save->CountCollectedCards();
}

void ReportCollection() {
  if (GetSaveData() == nullptr) return;
  const int32_t n = CountCollection();
  if (n >= 100) IncrementAchievement(20);
  if (n >= 500) IncrementAchievement(21);
}

void ReportStageEventW(int32_t side) {
  if (kxSaveData* save = GetSaveData()) ReportStageEvent(side, save->achievements.stageFlagsW, 33, 34);
}
void ReportStageEventX(int32_t side) {
  if (kxSaveData* save = GetSaveData()) ReportStageEvent(side, save->achievements.stageFlagsX, 35, 36);
}
void ReportStageEventY(int32_t side) {
  if (kxSaveData* save = GetSaveData()) ReportStageEvent(side, save->achievements.stageFlagsY, 37, 38);
}

int32_t CountEligibleStages() {
  int32_t n = 0;
  for (int32_t slot = 0; slot < kStageFlagSlots; ++slot) {
    const kxDatabaseStageRecord* r = FindStageRowBySlot(slot);
    if (r != nullptr && r->availability == 1 && IsStageRowUsable(*r)) ++n;
  }
  return n;
}

void ReportStoryGroupCleared() {
  if (GetSaveData() == nullptr) return;
  const int32_t g = GetSaveBattleView().storyGroup;
  if (g >= 0 && g < kStoryGroups) IncrementAchievement(kGroupClearedAchievement[g]);
  for (int32_t group = 1; group < kStoryGroups; ++group)
    if (!IsMissionGroupComplete(group, 0, false)) return;
  IncrementAchievement(kAllGroupsAchievement);
}

void ReportMainModeGroupCleared() {
  const kxSaveData* save = GetSaveData();
  if (save == nullptr) return;
  const kxSaveData::MainModeHooks& mainMode = kxSaveData::GetMainModeHooks();
  auto partComplete = [&](int32_t part) {
    return mainMode.isPartComplete != nullptr && mainMode.isPartComplete(save, part);
  };
  const int32_t g = GetSaveBattleView().panelGroup;
  if (!partComplete(g)) return;
  if (g >= 0 && g < kStoryGroups) IncrementAchievement(kGroupClearedAchievement[g]);
  for (int32_t group = 1; group < kStoryGroups; ++group)
    if (!partComplete(group)) return;
  IncrementAchievement(kAllGroupsAchievement);
}

void ReportMainModePanelCleared() {
  const kxSaveData* save = GetSaveData();
  if (save == nullptr) return;
  const kxSaveBattleView battle = GetSaveBattleView();
  if (!battle.exists) return;
  if (battle.mode == 1) {
    IncrementAchievement(19);
    return;
  }
  if (battle.mode != 2 || battle.matchWinner != 0) return;
  struct PanelAchievement {
    int32_t group, threshold, achievement;
  };
  static constexpr PanelAchievement kPanelAchievements[] = {
      {1, 1, 2}, {2, 1, 4}, {3, 1, 6}, {3, 5, 7}, {4, 1, 9}, {5, 1, 11}, {6, 1, 13}, {7, 1, 15}, {8, 1, 17},
  };
  // The board's cleared panels, counting the panel just won when it was not
  // cleared before.
  const kxSaveData::MainModeHooks& mainMode = kxSaveData::GetMainModeHooks();
  const int32_t d = battle.panelGroup;
  const int32_t cleared = mainMode.countClearedOnBoard != nullptr ? mainMode.countClearedOnBoard(save, d) : 0;
  const bool wasCleared =
      mainMode.isPanelCleared != nullptr && mainMode.isPanelCleared(save, battle.panelGroup, battle.panelIndex);
  const int32_t e = cleared + (wasCleared ? 0 : 1);
  for (const PanelAchievement& row : kPanelAchievements)
    if (row.group == d && row.threshold <= e) IncrementAchievement(row.achievement);
}

void ReportMainModeProgress(int32_t extra) {
  const kxSaveData* save = GetSaveData();
  if (save == nullptr) return;
  const kxSaveData::MainModeHooks& mainMode = kxSaveData::GetMainModeHooks();
  const int32_t b = mainMode.countMissions != nullptr ? mainMode.countMissions(save) : 0;
  IncrementAchievement(30);
  if (extra + b >= 30) IncrementAchievement(31);
  if (extra + b >= 50) IncrementAchievement(32);
}

// ---- play time

int64_t GetPlayTimeSeconds(const kxSavePlayTimeBlock* block) {
  return block != nullptr ? static_cast<int64_t>(block->microseconds) / 1000000 : 0;
}

void SetPlayTimeMark(uint64_t t) { g_playTimeMark = NowOr(t); }
uint64_t GetPlayTimeMark() { return g_playTimeMark; }

void SetPlayTimeCounting(int32_t on) {
  g_playTimeCounting = on;
  g_playTimeMark = os::NowMicroseconds();
}
int32_t IsPlayTimeCounting() { return g_playTimeCounting; }

void AddPlayTime(uint64_t t) {
  kxSaveData* save = GetSaveData();
  if (save == nullptr) return;
  t = NowOr(t);
  if (t <= g_playTimeMark) return;
  const uint64_t elapsed = t - g_playTimeMark;
  uint64_t& played = save->playTime.microseconds;
  const uint64_t room = played < kMaxPlayTimeMicroseconds ? kMaxPlayTimeMicroseconds - played : 0;
  played = elapsed > room ? kMaxPlayTimeMicroseconds : played + elapsed;
}

void PlayTimeTask() {
  if (g_playTimeCounting == 0) return;
  const uint64_t t = os::NowMicroseconds();
  AddPlayTime(t);
  SetPlayTimeMark(t);
}
