#include "savedata/kxsavedata.h"

namespace {
kxSaveData* g_saveData = nullptr;
}

kxSaveData* GetSaveData() { return g_saveData; }
void SetSaveData(kxSaveData* saveData) { g_saveData = saveData; }

bool kxSaveData::IsMainModeMissionCleared(const kxSaveMainModePanel* panel, int32_t /*row*/, int32_t /*column*/,
                                          int32_t mission) {
  return panel != nullptr && mission >= 0 && mission < kxSaveMainModePanel::kMissions &&
         panel->missionProgress[mission] > 3;
}

void AddSaveStatistic(int32_t index) {
  kxSaveData* save = GetSaveData();
  if (save == nullptr) return;
  const int32_t value = save->GetStatistic(index);
  save->SetStatistic(index, value < kxSaveData::kStatisticMax ? value + 1 : kxSaveData::kStatisticMax);
}
