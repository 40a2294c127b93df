#include "battle/duelmanager/kxbattleresultrecord.h"

namespace {

kxBattleResultRecord* g_record = nullptr;

}  // namespace

kxBattleResultRecord* kxBattleResultRecord::Get() { return g_record; }

void kxBattleResultRecord::SetInstance(kxBattleResultRecord* record) { g_record = record; }

int32_t kxBattleResultRecord::GetLastGrade(int32_t index) {
  return g_record != nullptr ? g_record->GetGrade(index) : 0;
}

int32_t kxBattleResultRecord::GetGrade(int32_t index) const {
  switch (index) {
    case 0: return evaluation.timeGrade;
    case 1: return evaluation.lifeGrade;
    case 2: return evaluation.qualityGrade;
    case 3: return evaluation.totalGrade;
    default: return 0;
  }
}
