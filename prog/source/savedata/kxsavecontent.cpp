#include "savedata/kxsavecontent.h"

#include "database/kxdatabasecommon.h"

const kxSaveContentRow* kxSaveContentTable::FindByName(const char* name) const {
  if (name == nullptr) return nullptr;
  for (const kxSaveContentRow& row : rows)
    if (row.name == name) return &row;
  return nullptr;
}

const kxSaveContentRow* kxSaveContentTable::FindBySaveIndex(int32_t index) const {
  for (const kxSaveContentRow& row : rows)
    if (row.saveIndex == index) return &row;
  return nullptr;
}

const kxSaveContentRow* kxSaveContentTable::FindCharaRow(int32_t charaId, int32_t n) const {
  for (const kxSaveContentRow& row : rows)
    if (row.charaId == charaId && n-- == 0) return &row;
  return nullptr;
}

int32_t kxSaveContentTable::CharaRowNumber(const kxSaveContentRow* row) const {
  int32_t n = 0;
  for (const kxSaveContentRow& other : rows) {
    if (&other == row) return n;
    if (other.charaId == row->charaId) ++n;
  }
  return -1;
}

const kxSaveEffectDefault* kxSaveContentTables::FindEffectDefault(int32_t charaId, int32_t k) const {
  if (k < 0 || k >= 3) return nullptr;
  for (const kxSaveCharaEffectDefaults& entry : effectDefaults)
    if (entry.charaId == charaId) return &entry.defaults[k];
  return nullptr;
}

void kxSaveContentTables::Clear() { *this = kxSaveContentTables{}; }

kxSaveContentTables& GetSaveContentTables() {
  static kxSaveContentTables tables;
  return tables;
}

bool IsSaveContentAvailable(const kxSaveContentRow& row) {
  return kxIsContentSelectable(row.releaseKind, row.requiredVersion);
}

bool IsSaveContentArrival(const kxSaveContentRow& row) {
  return (row.releaseKind >= 10000 && row.releaseKind <= 10013) ||
         (row.releaseKind >= 20000 && row.releaseKind <= 20010);
}

bool kxDictionaryParam::Exists() { return !GetSaveContentTables().dictionary.rows.empty(); }

std::vector<kxDictionaryParam::Entry> kxDictionaryParam::CollectByGroup(uint32_t group) {
  std::vector<Entry> entries;
  for (const kxSaveContentRow& row : GetSaveContentTables().dictionary.rows)
    if (row.group == group) entries.push_back(Entry{row.saveIndex});
  return entries;
}
