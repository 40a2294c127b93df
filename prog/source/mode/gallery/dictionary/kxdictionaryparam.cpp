#include "mode/gallery/dictionary/kxdictionaryparam.h"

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
  const kxParamTableView table{data, size, kPath};
  if (table.I64(8) == 0) return;
  ClearEntries();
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
      const uint32_t group = NameCrc32String(entry->group.c_str());
      // A repeated name keeps the entry stored first; it takes the later
      // record's place in the other lists.
      byGroup_.emplace(group, AddEntry(std::move(entry)));
    }
  }
  PublishSaveRows();
}

void kxDictionaryParam::Clear() {
  byGroup_.clear();
  ClearEntries();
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
  PublishRows(GetSaveContentTables().dictionary, [](const kxDictionaryEntry& entry) {
    kxSaveContentRow row = kxGallerySaveRow(entry.name, entry.unlock);
    row.group = NameCrc32String(entry.group.c_str());
    return row;
  });
}
