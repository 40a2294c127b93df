#include "savedata/kxsavedata.h"

namespace {
kxSaveData* g_saveData = nullptr;
}

kxSaveData* GetSaveData() { return g_saveData; }
void SetSaveData(kxSaveData* saveData) { g_saveData = saveData; }

void AddSaveStatistic(int32_t counter) {
  if (g_saveData != nullptr) g_saveData->AddStatistic(counter);
}
