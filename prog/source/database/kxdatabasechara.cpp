#include "database/kxdatabasechara.h"

#include "database/kxplayerparam.h"
#include "database/kxdatabasecommon.h"

bool kxDatabaseChara::IsRowListed(const kxPlayerParamRow& row) {
  return row.version <= GetGameVersion() && row.availability >= 0 && row.availability != 2;
}

bool kxDatabaseChara::IsRowSelectable(const kxPlayerParamRow& row) {
  return kxIsContentSelectable(row.availability, row.version);
}

const kxPlayerParamRow* kxDatabaseChara::GetRow(int32_t characterId) {
  const kxPlayerParam* table = GetPlayerParam();
  if (table == nullptr) return nullptr;
  const kxPlayerParamRow* row = table->GetRowById(characterId);
  return row != nullptr && IsRowSelectable(*row) ? row : nullptr;
}

const kxPlayerParamRow* kxDatabaseChara::GetRowByOrder(int32_t order) {
  const kxPlayerParam* table = GetPlayerParam();
  if (table == nullptr) return nullptr;
  const kxPlayerParamRow* row = table->GetRowByListIndexA(order);
  return row != nullptr && IsRowSelectable(*row) ? row : nullptr;
}

const kxPlayerParamRow* kxDatabaseChara::GetListedRowByOrder(int32_t order) {
  const kxPlayerParam* table = GetPlayerParam();
  if (table == nullptr) return nullptr;
  const kxPlayerParamRow* row = table->GetRowByListIndexA(order);
  return row != nullptr && IsRowListed(*row) ? row : nullptr;
}

int32_t kxDatabaseChara::GetCollectionIndex(int32_t characterId) {
  const kxPlayerParamRow* row = GetRow(characterId);
  return row != nullptr ? row->GetCollectionIndex() : -1;
}

int32_t kxDatabaseChara::GetIdByOrder(int32_t order) {
  const kxPlayerParam* table = GetPlayerParam();
  if (table == nullptr) return -1;
  const int32_t id = table->GetIdByListIndexA(order);
  return id >= 0 && GetRow(id) != nullptr ? id : -1;
}

int32_t kxDatabaseChara::GetIdBySecondOrder(int32_t secondOrder) {
  const kxPlayerParam* table = GetPlayerParam();
  if (table == nullptr) return -1;
  const int32_t id = table->GetIdByListIndexB(secondOrder);
  return id >= 0 && GetRow(id) != nullptr ? id : -1;
}

const char* kxDatabaseChara::GetCodeBySecondOrder(int32_t secondOrder) {
  const int32_t id = GetIdBySecondOrder(secondOrder);
  return id >= 0 ? GetPlayerParam()->GetCodeById(id) : nullptr;
}

bool kxDatabaseChara::IsSelectable(int32_t characterId) { return GetRow(characterId) != nullptr; }

bool kxDatabaseChara::IsExcluded(int32_t mode, int32_t characterId) {
  return mode == 0 && (characterId == 18 || characterId == 25 || characterId == 92);
}

namespace {

template <class Pick>
void BuildList(kxDatabaseChara::RowList* out, Pick pick) {
  out->clear();
  const kxPlayerParam* table = GetPlayerParam();
  if (table == nullptr) return;
  const int32_t available = table->GetAvailableCount();
  if (available > 0) out->reserve(static_cast<size_t>(available));
  for (int32_t order = 0; order < kxDatabaseChara::kOrderCount; ++order) {
    if (const kxPlayerParamRow* row = pick(order)) out->push_back(row);
  }
}

}  // namespace

void kxDatabaseChara::ListSelectable(RowList* out) { BuildList(out, &GetRowByOrder); }

// ListUnlocked reads the save record and is defined beside it
// (savedata/kxsavedatabase.cpp).

void kxDatabaseChara::ListListed(RowList* out) { BuildList(out, &GetListedRowByOrder); }
