#include "battleselect/kxbattleselectrostergrid.h"

#include "savedata/kxsavedata.h"

namespace {

constexpr int32_t kRosterLastStage = 9;

// The last stage's arrangement: top row 20, middle 21, bottom 20.
constexpr int32_t kRosterStage9[kxRosterMaxEntries] = {
    17, 3,  9,  1,  16, 19, 36, 29, 10, 112, 20, 37, 8,  26, 23, 39, 42,  79,  99,  105, 7,
    84, 6,  15, 2,  25, 87, 11, 22, 81, 75,  33, 27, 77, 38, 97, 4,  35,  43,  102, 109, 5,
    18, 13, 24, 92, 28, 12, 30, 31, 41, 40,  93, 96, 32, 82, 34, 88, 101, 100, 107};
constexpr int32_t kRosterStage9Rows[kxRosterRowCount] = {20, 21, 20};

}  // namespace

int32_t kxRosterStageOfVersion(int32_t version) {
  if (version >= 230) return 9;
  if (version >= 220) return 8;
  if (version >= 210) return 7;
  if (version >= 170) return 6;
  if (version >= 160) return 5;
  if (version >= 150) return 4;
  if (version >= 140) return 3;
  if (version >= 130) return 1;
  return 0;
}

int32_t kxRosterStage() {
  static const int32_t stage = kxRosterStageOfVersion(GetSaveDataVersion());
  return stage;
}

int32_t kxRosterEntryCount(int32_t stage) { return stage == kRosterLastStage ? kxRosterMaxEntries : 0; }

int32_t kxRosterRowLength(int32_t stage, int32_t row) {
  return stage == kRosterLastStage && row >= 0 && row < kxRosterRowCount ? kRosterStage9Rows[row] : 0;
}

int32_t kxRosterGridChara(int32_t stage, int32_t gridIndex) {
  if (stage != kRosterLastStage || gridIndex < 0 || gridIndex >= kxRosterMaxEntries) return 0;
  return kRosterStage9[gridIndex];
}

int32_t GridIndexToFaceDummy(int32_t gridIndex) {
  if (gridIndex < 0 || gridIndex >= kxRosterEntryCount(kxRosterStage())) return -1;
  const int32_t n = gridIndex + 1;
  switch (n) {
    case 9: return 10;
    case 10: return 9;
    case 18: return 53;
    case 19: return 56;
    case 20: return 59;
    case 39: return 55;
    case 40: return 58;
    case 41: return 61;
    case 59: return 54;
    case 60: return 57;
    case 61: return 60;
    default: break;
  }
  if (n <= 20) return n;
  return n < 42 ? n - 3 : n - 6;
}

int32_t FaceAreaToGridIndex(int32_t areaIndex) {
  if (areaIndex < 0) return areaIndex;
  if (areaIndex >= kxRosterEntryCount(kxRosterStage())) return -1;
  if (areaIndex <= 16) return areaIndex;
  if (areaIndex <= 34) return areaIndex + 3;
  if (areaIndex <= 51) return areaIndex + 6;
  static constexpr int32_t kTail[9] = {17, 58, 38, 18, 59, 39, 19, 60, 40};
  return kTail[areaIndex - 52];
}
