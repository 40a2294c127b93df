#include "savedata/kxstoryparam.h"

kxStoryParam& kxStoryParam::Get() {
  static kxStoryParam table;
  return table;
}

int32_t kxStoryParam::GetMissionCount(int32_t group) const {
  return group >= 0 && group < kGroups ? counts_[group] : 0;
}

const kxStoryRow* kxStoryParam::FindRow(int32_t group, int32_t mission) const {
  for (const kxStoryRow& row : rows_)
    if (row.group == group && row.mission == mission) return &row;
  return nullptr;
}

bool kxStoryParam::DefinesSubMission(const kxStoryRow& row, int32_t variant, int32_t k) {
  return variant >= 0 && variant < 2 && k >= 0 && k < 4 && row.subMissions[variant][k] != -1;
}

void kxStoryParam::AddRow(const kxStoryRow& row) {
  if (row.group < 0 || row.group >= kGroups || row.mission < 0) return;
  for (kxStoryRow& known : rows_)
    if (known.group == row.group && known.mission == row.mission) {
      known = row;
      return;
    }
  rows_.push_back(row);
  if (counts_[row.group] <= row.mission) counts_[row.group] = row.mission + 1;
}

void kxStoryParam::SetMissionCount(int32_t group, int32_t count) {
  if (group >= 0 && group < kGroups) counts_[group] = count < 0 ? 0 : count;
}

void kxStoryParam::Clear() {
  rows_.clear();
  for (int32_t& count : counts_) count = 0;
}
