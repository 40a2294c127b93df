#include "network/kxnetrankmatchstagetable.h"

#include "database/kxdatabasestage.h"

namespace {

// The stage database's records of the table's entries, in entry order: the
// seventeen battle stages, without the random pick.
constexpr int32_t kRankMatchStageRecords[] = {1, 2, 3, 4, 13, 14, 5, 6, 7, 8, 15, 9, 16, 10, 17, 11, 12};
constexpr int32_t kRankMatchStageCount = static_cast<int32_t>(sizeof kRankMatchStageRecords / sizeof(int32_t));

}  // namespace

int32_t kxNetRankMatchStageTable::GetCount() { return kRankMatchStageCount; }

uint32_t kxNetRankMatchStageTable::GetStageId(int32_t index) {
  if (index < 0 || index >= kRankMatchStageCount) return 0;
  return kxDatabaseStage::GetRecords()[kRankMatchStageRecords[index]].id;
}

int32_t kxNetRankMatchStageTable::FindIndex(uint32_t stageKey) {
  for (int32_t i = 0; i < kRankMatchStageCount; ++i)
    if (GetStageId(i) == stageKey) return i;
  return -1;
}
