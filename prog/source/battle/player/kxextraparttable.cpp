#include "battle/player/kxextraparttable.h"

kxExtraPartTable& kxExtraPartTable::Get() {
  static kxExtraPartTable table;
  return table;
}

void kxExtraPartTable::SetRow(int32_t charaId, const zokxVector<kxGameObjAttachDesc>& descs) { rows_[charaId] = descs; }

const zokxVector<kxGameObjAttachDesc>* kxExtraPartTable::Find(int32_t charaId) const {
  auto it = rows_.find(charaId);
  return it != rows_.end() ? &it->second : nullptr;
}

void kxExtraPartTable::Clear() { rows_.clear(); }
