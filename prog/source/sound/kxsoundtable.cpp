#include "sound/kxsoundtable.h"

#include "sound/kxsoundtablecontent.h"

kxSoundTable::~kxSoundTable() {
  sharedBanks_.clear();
  playerBanks_.clear();
}

void kxSoundTable::Setup() {
  size_t count = 0;
  const kxSoundTableRow* rows = kxSoundTableRows(&count);
  for (size_t i = 0; i < count; ++i) {
    const kxSoundTableRow& row = rows[i];
    const int32_t base = static_cast<int32_t>(row.bank) << 12;
    kxSndVariation entry;
    entry.chance = static_cast<float>(row.chance);
    entry.next = row.nextCue < 0 ? -1 : base + row.nextCue;
    entry.group = row.group;
    tables_[row.table].emplace(base + row.cue, entry);
  }
  sharedBanks_.emplace(GetTableName(0), &tables_[0]);
  for (int32_t i = 1; i <= kFighterTableCount; ++i) playerBanks_.emplace(GetTableName(i), &tables_[i]);
  for (int32_t i = kFighterTableCount + 1; i < kTableCount; ++i) sharedBanks_.emplace(GetTableName(i), &tables_[i]);
}

const kxSoundTable::Table* kxSoundTable::FindPlayerBankTable(const char* bankName) const {
  if (bankName == nullptr) return nullptr;
  const auto it = playerBanks_.find(bankName);
  return it != playerBanks_.end() ? it->second : nullptr;
}

const kxSoundTable::Table* kxSoundTable::FindSharedBankTable(const char* bankName) const {
  if (bankName == nullptr) return nullptr;
  const auto it = sharedBanks_.find(bankName);
  return it != sharedBanks_.end() ? it->second : nullptr;
}

const kxSoundTable::Table* kxSoundTable::GetTable(int32_t index) const {
  return index >= 0 && index < kTableCount ? &tables_[index] : nullptr;
}

const char* kxSoundTable::GetTableName(int32_t index) { return kxSoundTableName(index); }

const kxSndVariation* kxSoundTable::FindEntry(const Table* table, int32_t id) {
  if (table == nullptr) return nullptr;
  const auto it = table->find(id);
  return it != table->end() ? &it->second : nullptr;
}

int32_t kxSoundTable::Resolve(const Table* table, int32_t id, kxSndLcg& draw) {
  int32_t x = id;
  for (int32_t step = 0; step < kMaxSteps; ++step) {
    const kxSndVariation* entry = FindEntry(table, x);
    if (entry == nullptr || entry->chance == 100.0f) return x;
    const int32_t n = static_cast<int32_t>(draw.NextFloat() * 100.0f);
    if (static_cast<float>(n) < entry->chance) return x;
    x = entry->next;
    if (x == -1) return -1;
  }
  return -1;
}
