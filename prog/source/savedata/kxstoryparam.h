#pragma once
// The story table as far as the save record reads it: per group (0-8) the
// number of missions and the row of each mission with its initial grade,
// release fields and which sub-missions its variants 0 and 1 define. The
// story mode fills the table when its parameter file is read; until then it
// is empty.

#include <cstdint>
#include <vector>

struct kxStoryRow {
  int32_t group = 0;
  int32_t mission = 0;
  uint8_t initialGrade = 0;
  // Negative, 2 and 3: not released; the arrival ranges count as present.
  int32_t releaseKind = 0;
  int32_t requiredVersion = 0;
  // Per variant 0 and 1 and sub-mission 0-3: -1 when the row defines none.
  int32_t subMissions[2][4] = {{-1, -1, -1, -1}, {-1, -1, -1, -1}};
};

class kxStoryParam {
 public:
  static constexpr int32_t kGroups = 9;

  static kxStoryParam& Get();

  // The group's mission count (0 for a group outside 0-8).
  int32_t GetMissionCount(int32_t group) const;
  // The row of (group, mission), null when the table has none.
  const kxStoryRow* FindRow(int32_t group, int32_t mission) const;
  // Whether the row defines sub-mission k (0-3) of variant 0 or 1.
  static bool DefinesSubMission(const kxStoryRow& row, int32_t variant, int32_t k);

  // Adds or replaces a row; the group's count grows to cover it.
  void AddRow(const kxStoryRow& row);
  // Sets a group's mission count (rows may be missing below it).
  void SetMissionCount(int32_t group, int32_t count);
  void Clear();

 private:
  std::vector<kxStoryRow> rows_;
  int32_t counts_[kGroups] = {};
};
