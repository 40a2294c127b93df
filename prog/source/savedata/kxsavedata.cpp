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

void kxSaveData::AddStatistic(int32_t counter) {
  const int32_t value = GetStatistic(counter);
  SetStatistic(counter, value < kStatisticMax ? value + 1 : kStatisticMax);
}

void AddSaveStatistic(int32_t counter) {
  if (g_saveData != nullptr) g_saveData->AddStatistic(counter);
}
