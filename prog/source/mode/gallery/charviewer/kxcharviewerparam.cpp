#include "mode/gallery/charviewer/kxcharviewerparam.h"

#include <cstdio>
#include <cstring>

#include "cmn/kxstringtable.h"
#include "database/kxplayerparam.h"
#include "memory/zokxmemory.h"
#include "mode/customcard/kxcustomcardparam.h"
#include "mode/gallery/kxgallerysaverows.h"
#include "savedata/kxsavedata.h"
#include "ui/kxmessagetext.h"
#include "zokxhash.h"

namespace {

kxCharViewerParam* g_charViewerParam = nullptr;

bool CharViewerOwnedWord(uint32_t w) { return (w & 0x60u) != 0 && (w & 0xC00u) == 0 && (w & 0x38000u) != 0; }
bool CharViewerNewWord(uint32_t w) { return CharViewerOwnedWord(w) && (w & 0x20u) != 0; }

kxSaveItemEntry* CharViewerWord(const kxCharViewerEntry* entry, int32_t variant) {
  kxSaveData* save = GetSaveData();
  return entry != nullptr && save != nullptr ? save->collection.GetCostumeEntry(entry->charaId, variant) : nullptr;
}

}  // namespace

std::vector<std::string> SplitList(const char* text, char separator) {
  std::vector<std::string> pieces;
  if (text == nullptr) return pieces;
  constexpr size_t kLimit = 256;
  std::string piece;
  size_t i = 0;
  for (; i < kLimit && text[i] != '\0'; ++i) {
    if (text[i] == separator) {
      pieces.push_back(piece);
      piece.clear();
    } else {
      piece.push_back(text[i]);
    }
  }
  // The piece the limit cuts is dropped with the rest of the text.
  const bool cut = i == kLimit && text[i] != '\0';
  if (!cut && !piece.empty()) pieces.push_back(piece);
  return pieces;
}

void kxCharViewerParam::Load() {
  int32_t size = 0;
  const uint8_t* data = GetTgbinBinaryData(kPath, kChunkName, &size);
  if (data == nullptr || size <= 0) return;
  LoadPayload(data, static_cast<size_t>(size));
}

void kxCharViewerParam::LoadPayload(const uint8_t* data, size_t size) {
  const kxParamTableView table{data, size, kPath};
  if (table.I64(8) == 0) return;
  groups_.clear();
  groupsByChara_.clear();
  size_t first = 0, count = 0;
  if (table.Records(kRowSize, &first, &count)) {
    int32_t group = -1, variant = 0;
    uint32_t previousKey = 0;
    int32_t groupChara = 0;
    for (size_t r = 0; r < count; ++r) {
      const size_t at = first + r * kRowSize;
      kxCharViewerEntry e;
      e.name = table.Text(at);
      const uint32_t key = table.U32(at + 0x0C);
      e.groupKey = static_cast<int32_t>(key);
      e.costumeIndex = table.I32(at + 0x10);
      e.nameTextId = table.Text(at + 0x18);
      e.viewerFileName = table.Text(at + 0x20);
      for (int32_t m = 0; m < kxCharViewerEntry::kMotions; ++m) e.motionNames[m] = table.Text(at + 0x28 + 8 * m);
      std::vector<std::string>* lists[6] = {&e.viewList1, &e.viewList2,       &e.viewList3,
                                            &e.viewList4, &e.extraModelCodes, &e.extraFileNames};
      for (size_t l = 0; l < 6; ++l) *lists[l] = SplitList(table.Text(at + 0xB8 + 8 * l).c_str());
      e.viewString1 = table.Text(at + 0xE8);
      e.viewString2 = table.Text(at + 0xF0);
      const std::vector<std::string> keys = SplitList(table.Text(at + 0xF8).c_str());
      const std::vector<std::string> values = SplitList(table.Text(at + 0x100).c_str());
      for (size_t p = 0; p < keys.size() && p < values.size(); ++p) e.viewPairs.emplace_back(keys[p], values[p]);
      for (size_t v = 0; v < 8; ++v) e.viewValues[v] = table.U32(at + 0x108 + 4 * v);
      e.viewMin = table.F32(at + 0x128);
      e.viewMax = table.F32(at + 0x12C);
      e.useCharaModel = table.U32(at + 0x130) != 0 ? 1 : 0;
      e.viewString3 = table.Text(at + 0x138);
      e.modelCodeString = table.Text(at + 0x140);
      e.requiredCardName = table.Text(at + 0x148);
      e.shopImageFile = table.Text(at + 0x150);
      e.shopImageNode = table.Text(at + 0x158);
      e.unlock = kxUnlockItemInfo::Read(table, at + 0x160, table.I32(at + 0x08));
      if (r > 0 && key == previousKey) {
        ++variant;
      } else {
        ++group;
        variant = 0;
        groupChara = e.unlock.charaId;
      }
      previousKey = key;
      e.charaId = groupChara;
      Variants& variants = groups_[group];
      variants.emplace(variant, std::move(e));
      groupsByChara_.emplace(groupChara, &variants);
    }
  }
  PublishSaveRows();
}

void kxCharViewerParam::Clear() {
  groupsByChara_.clear();
  groups_.clear();
}

const kxCharViewerEntry* kxCharViewerParam::Find(int32_t group, int32_t variant) const {
  const auto g = groups_.find(group);
  if (g == groups_.end()) return nullptr;
  const auto v = g->second.find(variant);
  return v != g->second.end() ? &v->second : nullptr;
}

const kxCharViewerEntry* kxCharViewerParam::FindByName(const char* name) const {
  if (name == nullptr) return nullptr;
  for (const auto& [group, variants] : groups_)
    for (const auto& [variant, entry] : variants)
      if (entry.name == name) return &entry;
  return nullptr;
}

const kxCharViewerEntry* kxCharViewerParam::FindByChara(int32_t charaId, int32_t variant) const {
  const auto c = groupsByChara_.find(charaId);
  if (c == groupsByChara_.end()) return nullptr;
  const auto v = c->second->find(variant);
  return v != c->second->end() ? &v->second : nullptr;
}

int32_t kxCharViewerParam::GetGroupOfChara(int32_t charaId) const {
  int32_t position = 0;
  for (const auto& [group, variants] : groups_) {
    for (const auto& [variant, entry] : variants)
      if (entry.charaId == charaId) return position;
    ++position;
  }
  return -1;
}

int32_t kxCharViewerParam::GetVariantCount(int32_t group) const {
  const auto g = groups_.find(group);
  return g != groups_.end() ? static_cast<int32_t>(g->second.size()) : 0;
}

const kxCharViewerEntry* kxCharViewerParam::FindByCardName(int32_t charaId, const char* text) const {
  const auto c = groupsByChara_.find(charaId);
  if (c == groupsByChara_.end() || text == nullptr) return nullptr;
  for (const auto& [variant, entry] : *c->second)
    if (entry.requiredCardName.find(text) != std::string::npos) return &entry;
  return nullptr;
}

int32_t kxCharViewerParam::IsVariantAvailable(int32_t group, int32_t variant) const {
  const kxCharViewerEntry* entry = Find(group, variant);
  if (entry == nullptr) return 0;
  if (entry->requiredCardName.empty()) return 1;
  const kxCustomCardItem* card = kxCustomCardFind(kxCustomCardParam::HashName(entry->requiredCardName.c_str()));
  const kxSaveData* save = GetSaveData();
  return card != nullptr && save != nullptr && save->IsCardObtained(card->info.id) ? 1 : 0;
}

int32_t kxCharViewerParam::AnyNewModel() const {
  const kxSaveData* save = GetSaveData();
  if (save == nullptr) return 0;
  for (const auto& [group, variants] : groups_) {
    for (const auto& [variant, entry] : variants) {
      const kxSaveItemEntry* word = CharViewerWord(&entry, variant);
      if (word == nullptr || !CharViewerNewWord(word->state) || IsVariantAvailable(group, variant) == 0) continue;
      if (save->collection.IsCharaObtained(entry.charaId) || save->collection.IsCharaObtainedAndNew(entry.charaId))
        return 1;
    }
  }
  return 0;
}

kxSaveItemEntry* kxCharViewerParam::GetSaveItemByName(const char* name) const {
  if (name == nullptr) return nullptr;
  for (const auto& [group, variants] : groups_)
    for (const auto& [variant, entry] : variants)
      if (entry.name == name) return CharViewerWord(&entry, variant);
  return nullptr;
}

void kxCharViewerParam::UpdateSaveItemsForCard(int32_t charaId, const char* text, const kxSaveData* cardRecord,
                                               int32_t cardId, kxSaveData* save) const {
  const auto c = groupsByChara_.find(charaId);
  if (c == groupsByChara_.end() || text == nullptr || save == nullptr) return;
  const bool owned = cardRecord != nullptr && cardRecord->IsCardObtained(cardId);
  for (const auto& [variant, entry] : *c->second) {
    if (entry.requiredCardName.find(text) == std::string::npos) continue;
    kxSaveItemEntry* item = save->collection.GetCostumeEntry(entry.charaId, variant);
    if (item == nullptr) continue;
    uint32_t& w = item->state;
    if ((w & 0xC00u) != 0) {
      if (owned) w &= ~0xC00u;
      continue;
    }
    const bool hasState = ((w & 0x60u) != 0 && (w & 0x38000u) != 0) || (w & 0x3u) != 0;
    if (hasState) {
      if (!owned && CharViewerOwnedWord(w)) w |= 0x400u;
    } else if (owned) {
      w = (w & ~0x63u) | (entry.unlock.isKind3 != 0 ? 0x20u : 0x1u);
    }
  }
}

void kxCharViewerParam::PublishSaveRows() const {
  kxSaveContentTable& rows = GetSaveContentTables().costumes;
  rows.rows.clear();
  for (const auto& [group, variants] : groups_) {
    for (const auto& [variant, entry] : variants) {
      kxSaveContentRow row = kxGallerySaveRow(entry.name, entry.unlock);
      row.charaId = entry.charaId;
      row.variant = variant;
      rows.rows.push_back(row);
    }
  }
}

kxCharViewerParam* CreateCharViewerParam() {
  if (g_charViewerParam == nullptr) g_charViewerParam = ZOKX_NEW kxCharViewerParam();
  return g_charViewerParam;
}

void DestroyCharViewerParam() {
  if (g_charViewerParam == nullptr) return;
  g_charViewerParam->Clear();
  zokxDestroy(g_charViewerParam);
  g_charViewerParam = nullptr;
}

kxCharViewerParam* GetCharViewerParam() { return g_charViewerParam; }

const kxCharViewerEntry* FindCharViewerEntry(int32_t group, int32_t variant) {
  return g_charViewerParam != nullptr ? g_charViewerParam->Find(group, variant) : nullptr;
}
const kxCharViewerEntry* FindCharViewerEntryByName(const char* name) {
  return g_charViewerParam != nullptr ? g_charViewerParam->FindByName(name) : nullptr;
}
const kxCharViewerEntry* FindCharViewerEntryByChara(int32_t charaId, int32_t variant) {
  return g_charViewerParam != nullptr ? g_charViewerParam->FindByChara(charaId, variant) : nullptr;
}
int32_t GetCharViewerGroupOfChara(int32_t charaId) {
  return g_charViewerParam != nullptr ? g_charViewerParam->GetGroupOfChara(charaId) : -1;
}
const kxCharViewerEntry* GetCurrentCharViewerEntry() {
  if (g_charViewerParam == nullptr) return nullptr;
  const int32_t g = g_charViewerParam->GetSelectedGroup(), v = g_charViewerParam->GetSelectedVariant();
  return g >= 0 && v >= 0 ? g_charViewerParam->Find(g, v) : nullptr;
}
kxSaveItemEntry* GetCharViewerSaveItem(int32_t group, int32_t variant) {
  return CharViewerWord(FindCharViewerEntry(group, variant), variant);
}
kxSaveItemEntry* GetCharViewerSaveItemByName(const char* name) {
  return g_charViewerParam != nullptr ? g_charViewerParam->GetSaveItemByName(name) : nullptr;
}
int32_t IsCharViewerVariantAvailable(int32_t group, int32_t variant) {
  return g_charViewerParam != nullptr ? g_charViewerParam->IsVariantAvailable(group, variant) : 0;
}
int32_t IsCharViewerModelNew(int32_t group, int32_t variant) {
  const kxSaveItemEntry* w = GetCharViewerSaveItem(group, variant);
  return w != nullptr && CharViewerNewWord(w->state) ? 1 : 0;
}
int32_t IsCharViewerModelOwned(int32_t group, int32_t variant) {
  const kxSaveItemEntry* w = GetCharViewerSaveItem(group, variant);
  return w != nullptr && CharViewerOwnedWord(w->state) ? 1 : 0;
}
int32_t IsCharViewerModelShopOnly(int32_t group, int32_t variant) {
  const kxCharViewerEntry* entry = FindCharViewerEntry(group, variant);
  return entry != nullptr && entry->unlock.kind == 6 ? 1 : 0;
}
int32_t AnyNewCharViewerModel() { return g_charViewerParam != nullptr ? g_charViewerParam->AnyNewModel() : 0; }
void UpdateCharViewerSaveItems(int32_t charaId, const char* text, const kxSaveData* cardRecord, int32_t cardId,
                               kxSaveData* save) {
  if (g_charViewerParam != nullptr) g_charViewerParam->UpdateSaveItemsForCard(charaId, text, cardRecord, cardId, save);
}

namespace {

int32_t CharViewerDisplayNameOf(const kxCharViewerEntry* entry, zokxString& out) {
  zokxString result;
  if (entry != nullptr) {
    const char* base = "";
    if (!entry->nameTextId.empty())
      base = kxGetText(entry->nameTextId.c_str());
    else if (!entry->unlock.code.empty())
      base = GetCharaNameText(entry->unlock.code.c_str());
    if (base == nullptr) base = "";
    if (entry->costumeIndex >= 0 && entry->costumeIndex <= 7) {
      const char* suffix = nullptr;
      if (entry->unlock.nameTextHash != 0) {
        suffix = kxGetTextByHash(entry->unlock.nameTextHash);
      } else {
        char id[24];
        std::snprintf(id, sizeof id, "cmn_costume_%02d", entry->costumeIndex + 1);
        suffix = kxGetText(id);
      }
      const char* strings[2] = {base, suffix};
      kxTextReplaceStrings(result, kxGetText("gallery_model_name"), strings, 2);
    } else {
      result = base;
    }
  }
  if (result.empty()) {
    out = "dummy";
    return 0;
  }
  out = result;
  return 1;
}

}  // namespace

int32_t GetCharViewerDisplayName(int32_t group, int32_t variant, zokxString& out) {
  return CharViewerDisplayNameOf(FindCharViewerEntry(group, variant), out);
}

int32_t GetCharViewerDisplayNameByName(const char* name, zokxString& out) {
  return CharViewerDisplayNameOf(FindCharViewerEntryByName(name), out);
}
