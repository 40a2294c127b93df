#include "mode/gallery/dictionary/kxdictionaryparam.h"

#include <set>

#include "cmn/kxstringtable.h"
#include "memory/zokxmemory.h"
#include "mode/gallery/kxgallerysaverows.h"
#include "savedata/kxsavecontent.h"
#include "zokxhash.h"

namespace {
kxDictionaryParam* g_dictionaryParam = nullptr;
}  // namespace

kxDictionaryParam* kxDictionaryParam::Create() {
  if (g_dictionaryParam == nullptr) g_dictionaryParam = ZOKX_NEW kxDictionaryParam();
  return g_dictionaryParam;
}

void kxDictionaryParam::Destroy() {
  if (g_dictionaryParam == nullptr) return;
  g_dictionaryParam->Clear();
  zokxDestroy(g_dictionaryParam);
  g_dictionaryParam = nullptr;
}

kxDictionaryParam* GetDictionaryParam() { return g_dictionaryParam; }

const kxDictionaryEntry* FindDictionaryEntry(const char* name) {
  return g_dictionaryParam != nullptr ? g_dictionaryParam->FindByName(name) : nullptr;
}

void kxDictionaryParam::Load() {
  int32_t size = 0;
  const uint8_t* data = GetTgbinBinaryData(kPath, kChunkName, &size);
  if (data == nullptr || size <= 0) return;
  LoadPayload(data, static_cast<size_t>(size));
}

void kxDictionaryParam::LoadPayload(const uint8_t* data, size_t size) {
  const kxParamTableView table{data, size};
  if (table.I64(8) == 0) return;
  byName_.clear();
  order_.clear();
  byItem_.clear();
  byGroup_.clear();
  size_t first = 0, count = 0;
  if (table.Records(kRecordSize, &first, &count)) {
    order_.reserve(count);
    for (size_t r = 0; r < count; ++r) {
      const size_t at = first + r * kRecordSize;
      if (!table.HasText(at)) continue;
      auto entry = std::make_unique<kxDictionaryEntry>();
      entry->name = table.Text(at);
      entry->group = table.Text(at + 8);
      entry->titleTextId = table.Text(at + 16);
      entry->bodyTextId = table.Text(at + 24);
      for (int32_t k = 0; k < kxDictionaryEntry::kCategories; ++k) entry->categories[k] = table.I32(at + 32 + 4 * k);
      for (int32_t k = 0; k < kxDictionaryEntry::kValues; ++k) entry->values[k] = table.I32(at + 68 + 4 * k);
      entry->unlock = kxUnlockItemInfo::Read(table, at + 112, 0);
      const int32_t item = entry->unlock.id;
      const uint32_t group = NameCrc32String(entry->group.c_str());
      // A repeated name keeps the entry stored first; it takes the later
      // record's place in the other lists.
      const kxDictionaryEntry* stored =
          byName_.emplace(NameCrc32String(entry->name.c_str()), std::move(entry)).first->second.get();
      byItem_.emplace(item, stored);
      byGroup_.emplace(group, stored);
      order_.push_back(stored);
    }
  }
  PublishSaveRows();
}

void kxDictionaryParam::Clear() {
  byGroup_.clear();
  byItem_.clear();
  order_.clear();
  byName_.clear();
}

const kxDictionaryEntry* kxDictionaryParam::FindByName(const char* name) const {
  if (name == nullptr) return nullptr;
  const auto it = byName_.find(NameCrc32String(name));
  return it != byName_.end() ? it->second.get() : nullptr;
}

const kxDictionaryEntry* kxDictionaryParam::GetByIndex(int32_t i) const {
  return i >= 0 && static_cast<size_t>(i) < order_.size() ? order_[static_cast<size_t>(i)] : nullptr;
}

const kxDictionaryEntry* kxDictionaryParam::FindByItemIndex(int32_t item) const {
  const auto it = byItem_.find(item);
  return it != byItem_.end() ? it->second : nullptr;
}

const char* kxDictionaryParam::GetTitleTextId(const char* name) const {
  const kxDictionaryEntry* entry = FindByName(name);
  return entry != nullptr ? entry->titleTextId.c_str() : nullptr;
}

void kxDictionaryParam::CollectByGroup(std::vector<const kxDictionaryEntry*>* out, const char* group) const {
  if (out == nullptr) return;
  out->clear();
  if (group == nullptr) return;
  const auto [from, to] = byGroup_.equal_range(NameCrc32String(group));
  for (auto it = from; it != to; ++it) out->push_back(it->second);
}

void kxDictionaryParam::PublishSaveRows() const {
  kxSaveContentTable& rows = GetSaveContentTables().dictionary;
  rows.rows.clear();
  // In file order, each stored entry once.
  std::set<const kxDictionaryEntry*> published;
  for (const kxDictionaryEntry* entry : order_) {
    if (!published.insert(entry).second) continue;
    kxSaveContentRow row = kxGallerySaveRow(entry->name, entry->unlock);
    row.group = NameCrc32String(entry->group.c_str());
    rows.rows.push_back(row);
  }
}
