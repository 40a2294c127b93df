#include "mode/customize/kxcustomizecostumevalid.h"

#include "savedata/kxsavedata.h"
#include "savedata/kxsaveitem.h"

bool CustomizeIsCostumeValid(int32_t charaId, int32_t value) {
  if (value == 0) return true;
  kxSaveData* save = GetSaveData();
  const kxSaveItemEntry* entry = save != nullptr ? save->collection.GetCostumeEntry(charaId, value) : nullptr;
  return entry != nullptr && IsItemObtained(entry->state);
}
