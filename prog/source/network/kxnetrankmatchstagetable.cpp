#include "network/kxnetrankmatchstagetable.h"

#include "database/kxdatabasestage.h"

namespace {

// The stage database's records of the entries, with their codes and names:
// the seventeen battle stages in the stage select's order, without the
// random pick.
struct RankMatchStageRow {
  int32_t record;
  const char* code;
  const char* nameTextId;
};
constexpr RankMatchStageRow kRankMatchStageRows[kxNetRankMatchStageTable::kCount] = {
    {1, "1yek", "dictionary_t001"},  {2, "2ruf", "dictionary_t002"},  {3, "3yek", "dictionary_t003"},
    {4, "3zmb", "dictionary_t004"},  {13, "3kav", "dictionary_t005"}, {14, "4pmk", "dictionary_t006"},
    {5, "4jox", "dictionary_t007"},  {6, "4vlw", "dictionary_t008"},  {7, "5tav", "dictionary_t009"},
    {8, "5teb", "dictionary_t010"},  {15, "5mrv", "dictionary_t011"}, {9, "6qws", "dictionary_t012"},
    {16, "6dor", "dictionary_t013"}, {10, "6lez", "dictionary_t014"}, {17, "7tmb", "dictionary_t015"},
    {11, "7hup", "dictionary_t016"}, {12, "8qix", "dictionary_t017"},
};

const kxNetRankMatchStage* RankMatchStages() {
  static const struct Table {
    kxNetRankMatchStage entries[kxNetRankMatchStageTable::kCount];
    Table() {
      const kxDatabaseStageRecord* records = kxDatabaseStage::GetRecords();
      for (int32_t i = 0; i < kxNetRankMatchStageTable::kCount; ++i) {
        const RankMatchStageRow& row = kRankMatchStageRows[i];
        entries[i] = {records[row.record].id, row.code, row.nameTextId};
      }
    }
  } table;
  return table.entries;
}

}  // namespace

const kxNetRankMatchStage* kxNetRankMatchStageTable::GetEntry(int32_t index) {
  if (index < 0 || index >= kCount) return nullptr;
  return &RankMatchStages()[index];
}

uint32_t kxNetRankMatchStageTable::GetStageIdAt(int32_t index) {
  const kxNetRankMatchStage* entry = GetEntry(index);
  return entry != nullptr ? entry->stageId : 0;
}

int32_t kxNetRankMatchStageTable::FindStageIndex(uint32_t stageId) {
  for (int32_t i = 0; i < kCount; ++i)
    if (GetStageIdAt(i) == stageId) return i;
  return -1;
}
