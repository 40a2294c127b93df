// The database queries that read the save record, defined beside it so that
// the databases stay below the record.

#include "database/kxdatabasechara.h"
#include "database/kxdatabasesupportitem.h"
#include "database/kxplayerparam.h"
#include "savedata/kxsavechara.h"
#include "savedata/kxsavedata.h"

void kxDatabaseChara::ListUnlocked(RowList* out) {
  out->clear();
  const kxPlayerParam* table = GetPlayerParam();
  const kxSaveData* save = GetSaveData();
  if (table == nullptr || save == nullptr) return;
  for (int32_t order = 0; order < kOrderCount; ++order) {
    const kxPlayerParamRow* row = GetRowByOrder(order);
    if (row == nullptr) continue;
    if (IsCharaRecordObtained(save, table->GetIdByListIndexA(order))) out->push_back(row);
  }
}

bool kxDatabaseSupportItem::TestSaveState(int32_t id) const {
  const kxSaveData* save = GetSaveData();
  return save != nullptr && save->IsSupportItemNew(GetItemNumber(id));
}

void kxDatabaseSupportItem::UpdateSaveState(int32_t id) const {
  if (kxSaveData* save = GetSaveData()) save->MarkSupportItemSeen(GetItemNumber(id));
}
