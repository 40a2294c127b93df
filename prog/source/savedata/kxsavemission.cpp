#include "savedata/kxsavemission.h"

#include <cstring>

#include "database/kxdatabasecommon.h"
#include "savedata/kxsavedata.h"
#include "database/kxstoryparam.h"

namespace {

// A group's missions as the story table counts them, never past the 32
// records a group has.
int32_t StoryMissionsOf(int32_t group) {
  const kxStoryParam* story = kxStoryParam::Get();
  const int32_t n = story != nullptr ? story->GetCount(group) : 0;
  return n < kMissionsPerGroup ? n : kMissionsPerGroup;
}

const kxStoryRecord* StoryRecordOf(int32_t group, int32_t mission) {
  const kxStoryParam* story = kxStoryParam::Get();
  return story != nullptr ? story->Find(group, mission) : nullptr;
}

bool IsStoryArrival(const kxStoryRecord& row) {
  return (row.releaseKind >= 10000 && row.releaseKind <= 10013) ||
         (row.releaseKind >= 20000 && row.releaseKind <= 20010);
}

}  // namespace

bool IsMissionAvailable(const kxStoryRecord& row) {
  return kxIsContentSelectable(row.releaseKind, row.requiredVersion);
}

bool IsMissionCleared(const kxSaveMissionRecord* record) {
  return record != nullptr && record->lock == 0 && record->grade >= 4;
}

bool IsSubMissionCleared(const kxSaveMissionRecord* record, int32_t k) {
  return record != nullptr && k >= 0 && k < 4 && record->subGrades[k] >= 4;
}

bool IsMissionGroupComplete(int32_t group, int32_t variant, bool flag) {
  const kxSaveData* save = GetSaveData();
  if (save == nullptr) return false;
  const int32_t missions = StoryMissionsOf(group);
  for (int32_t m = 0; m < missions; ++m) {
    if (IsMissionCleared(save->GetMissionRecord(group, m, variant))) continue;
    const kxStoryRecord* row = StoryRecordOf(group, m);
    if (!flag && row != nullptr && IsStoryArrival(*row)) continue;
    return false;
  }
  return true;
}

uint32_t MakeSubMissionKey(int32_t group, int32_t mission, int32_t variant, int32_t k) {
  return ((static_cast<uint32_t>(group) * 256u + static_cast<uint32_t>(mission)) << 16) |
         (static_cast<uint32_t>(variant) << 8) | static_cast<uint32_t>(k);
}

void ListClearedSubMissions(std::map<uint32_t, const kxSaveMissionRecord*>* index) {
  if (index == nullptr) return;
  index->clear();
  const kxSaveData* save = GetSaveData();
  if (save == nullptr) return;
  for (int32_t g = 0; g < kStoryGroups; ++g) {
    const int32_t missions = StoryMissionsOf(g);
    for (int32_t m = 0; m < missions; ++m) {
      const kxStoryRecord* row = StoryRecordOf(g, m);
      if (row == nullptr || !IsMissionAvailable(*row)) continue;
      for (int32_t k = 0; k < 4; ++k)
        for (int32_t v = 0; v < 2; ++v) {
          const kxSaveMissionRecord* record = save->GetMissionRecord(g, m, v);
          if (row->DefinesSubMission(v, k) && IsSubMissionCleared(record, k))
            (*index)[MakeSubMissionKey(g, m, v, k)] = record;
        }
    }
  }
}

kxSaveMissionRecord* kxSaveData::GetMissionRecord(int32_t group, int32_t mission, int32_t variant) {
  if (group < 0 || group >= kMissionGroups || mission < 0 || mission >= kMissionsPerGroup || variant < 0 ||
      variant >= kMissionVariants)
    return nullptr;
  return &missions.records[group][mission][variant];
}

const kxSaveMissionRecord* kxSaveData::GetMissionRecord(int32_t group, int32_t mission, int32_t variant) const {
  return const_cast<kxSaveData*>(this)->GetMissionRecord(group, mission, variant);
}

kxSaveMissionRecord* kxSaveData::GetMainModePanelRecord(int32_t group, int32_t panel) {
  if (group < 0 || group >= kMissionGroups || panel < 0 || panel >= kMissionsPerGroup) return nullptr;
  return &mainMode.panels[group][panel];
}

const kxSaveMissionRecord* kxSaveData::GetMainModePanelRecord(int32_t group, int32_t panel) const {
  return const_cast<kxSaveData*>(this)->GetMainModePanelRecord(group, panel);
}

void kxSaveData::ResetMissions() {
  for (auto& group : missions.records)
    for (auto& mission : group)
      for (kxSaveMissionRecord& r : mission) r.Reset();
  for (int32_t g = 0; g < kStoryGroups; ++g) {
    const int32_t count = StoryMissionsOf(g);
    for (int32_t m = 0; m < count; ++m) {
      const kxStoryRecord* row = StoryRecordOf(g, m);
      if (row != nullptr && IsMissionAvailable(*row)) missions.records[g][m][0].grade = row->initialGrade;
    }
  }
  missions.staffRollFlag = 0;
  std::memset(missions.zero, 0, sizeof missions.zero);
}
