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

namespace {

const kxSaveRowSource* g_saveCardSource = nullptr;
const kxSaveRowSource* g_saveTitleSource = nullptr;

bool FindSaveRowIn(const kxSaveRowSource* source, const kxSaveContentTable& table, int32_t saveIndex,
                   kxSaveContentRow* out) {
  if (source != nullptr && source->findBySaveIndex != nullptr) return source->findBySaveIndex(saveIndex, out);
  const kxSaveContentRow* row = table.FindBySaveIndex(saveIndex);
  if (row != nullptr && out != nullptr) *out = *row;
  return row != nullptr;
}

bool FindSaveRowNamedIn(const kxSaveRowSource* source, const kxSaveContentTable& table, const char* name,
                        kxSaveContentRow* out) {
  if (name == nullptr) return false;
  if (source != nullptr && source->findByName != nullptr) return source->findByName(name, out);
  const kxSaveContentRow* row = table.FindByName(name);
  if (row != nullptr && out != nullptr) *out = *row;
  return row != nullptr;
}

std::vector<kxSaveContentRow> SaveRowsOf(const kxSaveRowSource* source, const kxSaveContentTable& table) {
  if (source != nullptr && source->rows != nullptr) return source->rows();
  return table.rows;
}

}  // namespace

void SetSaveCardSource(const kxSaveRowSource* source) { g_saveCardSource = source; }
void SetSaveTitleSource(const kxSaveRowSource* source) { g_saveTitleSource = source; }

bool FindSaveCardRow(int32_t saveIndex, kxSaveContentRow* out) {
  return FindSaveRowIn(g_saveCardSource, GetSaveContentTables().cards, saveIndex, out);
}
bool FindSaveCardRowByName(const char* name, kxSaveContentRow* out) {
  return FindSaveRowNamedIn(g_saveCardSource, GetSaveContentTables().cards, name, out);
}
std::vector<kxSaveContentRow> GetSaveCardRows() { return SaveRowsOf(g_saveCardSource, GetSaveContentTables().cards); }

bool FindSaveTitleRow(int32_t saveIndex, kxSaveContentRow* out) {
  return FindSaveRowIn(g_saveTitleSource, GetSaveContentTables().titles, saveIndex, out);
}
bool FindSaveTitleRowByName(const char* name, kxSaveContentRow* out) {
  return FindSaveRowNamedIn(g_saveTitleSource, GetSaveContentTables().titles, name, out);
}
std::vector<kxSaveContentRow> GetSaveTitleRows() {
  return SaveRowsOf(g_saveTitleSource, GetSaveContentTables().titles);
}

namespace {

kxSaveEffectDefaultSource g_saveEffectDefaultSource = nullptr;

}  // namespace

void SetSaveEffectDefaultSource(kxSaveEffectDefaultSource source) { g_saveEffectDefaultSource = source; }

bool FindSaveEffectDefault(int32_t charaId, int32_t k, kxSaveEffectDefault* out) {
  if (g_saveEffectDefaultSource != nullptr) return g_saveEffectDefaultSource(charaId, k, out);
  const kxSaveEffectDefault* d = GetSaveContentTables().FindEffectDefault(charaId, k);
  if (d != nullptr && out != nullptr) *out = *d;
  return d != nullptr;
}
