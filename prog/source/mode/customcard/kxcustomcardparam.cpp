#include "mode/customcard/kxcustomcardparam.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "cmn/kxstringtable.h"
#include "database/kxplayerparam.h"
#include "memory/zokxmemory.h"
#include "savedata/kxsavecontent.h"
#include "savedata/kxsavedata.h"
#include "savedata/kxsaveitem.h"
#include "system/ui/kxuisoundeffectmanager.h"
#include "ui/kxmessagetext.h"
#include "zokxhash.h"

namespace {

kxCustomCardParam* g_customCardParam = nullptr;

constexpr const char* kCustomCardPartnerCode = "8zek01";
constexpr const char* kCustomCardPartnerOf = "8zew01";

// The text id of entry n of a kind's family, long or short form; empty for
// a number outside the family (or -1) and for a kind without family.
std::string CustomCardFamilyId(int32_t kind, int32_t n, bool longForm) {
  const char* prefix = longForm ? "medal_name_" : "medal_name_short_";
  const char* family = nullptr;
  int32_t entries = 0;
  switch (kind) {
    case kCustomCardColour:
      family = "color_";
      entries = 5;
      break;
    case kCustomCardCostume:
      family = "costume_a";
      entries = 7;
      break;
    case kCustomCardTaunt:
      family = "prov_";
      entries = 5;
      break;
    case kCustomCardWinPose:
      family = "pose_";
      entries = 5;
      break;
    case kCustomCardLettering:
      family = "gion_";
      entries = 2;
      break;
    case kCustomCardColourB:
      family = "color_a";
      entries = 5;
      break;
    case kCustomCardWord: return std::string(prefix) + "word";
    case kCustomCardSpecial: return std::string(prefix) + "special";
    case kCustomCardPlayerTitle: return std::string(prefix) + "player_title";
    default: return std::string();
  }
  if (n < 0 || n >= entries) return std::string();
  return std::string(prefix) + family + std::to_string(n);
}

// A character's counted voice lines run from 10 to 99 at most: their cue
// names hold two digits ("<code>_btlwin_NN"). A damaged table's count
// beyond that would ask for billions of lines.
constexpr int32_t kMostCountedLines = 90;

std::vector<int32_t> CustomCardCountedLines(const kxCustomCardItem* item, int32_t count) {
  std::vector<int32_t> lines;
  if (item == nullptr) return lines;
  for (int32_t i = 0; i < std::min(count, kMostCountedLines); ++i) lines.push_back(10 + i);
  return lines;
}

}  // namespace

int32_t kxCustomCardItem::GetNumber() const {
  if (kind >= 1 && kind <= 5) return variation.empty() ? -1 : static_cast<int8_t>(variation[0]) - 65;
  return variation.empty() ? 0 : -1;
}

kxCustomCardParam* kxCustomCardParam::Create() {
  if (g_customCardParam == nullptr) g_customCardParam = ZOKX_NEW kxCustomCardParam();
  return g_customCardParam;
}

void kxCustomCardParam::Destroy() {
  if (g_customCardParam == nullptr) return;
  g_customCardParam->Clear();
  zokxDestroy(g_customCardParam);
  g_customCardParam = nullptr;
}

kxCustomCardParam* kxCustomCardParam::Get() { return g_customCardParam; }

void kxCustomCardParam::Load() {
  int32_t size = 0;
  const uint8_t* data = GetTgbinBinaryData(kPath, kChunkName, &size);
  if (data == nullptr || size <= 0) return;
  LoadPayload(data, static_cast<size_t>(size));
}

void kxCustomCardParam::LoadPayload(const uint8_t* data, size_t size) {
  const kxParamTableView table{data, size, kPath};
  size_t first = 0, count = 0;
  if (!table.Records(kRecordSize, &first, &count)) return;
  for (size_t r = 0; r < count; ++r) {
    const size_t at = first + r * kRecordSize;
    auto item = std::make_unique<kxCustomCardItem>();
    item->name = table.Text(at);
    item->auxValue = table.I32(at + 0x0C);
    item->kind = table.I32(at + 0x10);
    item->variation = table.Text(at + 0x18);
    item->winLine0 = table.I32(at + 0x20);
    item->winLine1 = table.I32(at + 0x24);
    item->tauntLine0 = table.I32(at + 0x28);
    item->tauntLine1 = table.I32(at + 0x2C);
    for (size_t i = 0; i < 4; ++i) item->letteringNames[i] = table.Text(at + 0x30 + 8 * i);
    item->stockLimit = table.I32(at + 0x50);
    item->info = kxUnlockItemInfo::Read(table, at + 0x58, table.I32(at + 0x08));
    const int32_t id = item->info.id;
    const int32_t key = HashName(item->name.c_str());
    // A repeated name keeps the first item; its file index and id still
    // point at it.
    const kxCustomCardItem* stored = byName_.emplace(key, std::move(item)).first->second.get();
    byIndex_.emplace(static_cast<int32_t>(r), stored);
    byId_.emplace(id, stored);
  }
}

void kxCustomCardParam::Clear() {
  byIndex_.clear();
  byId_.clear();
  byName_.clear();
}

const kxCustomCardItem* kxCustomCardParam::FindByNameHash(int32_t hash) const {
  const auto it = byName_.find(hash);
  return it != byName_.end() ? it->second.get() : nullptr;
}

int32_t kxCustomCardParam::GetNameHashByIndex(int32_t index) const {
  const auto it = byIndex_.find(index);
  return it != byIndex_.end() ? HashName(it->second->name.c_str()) : -1;
}

const kxCustomCardItem* kxCustomCardParam::FindByIndex(int32_t index) const {
  const auto it = byIndex_.find(index);
  return it != byIndex_.end() ? FindByNameHash(HashName(it->second->name.c_str())) : nullptr;
}

int32_t kxCustomCardParam::GetIdByIndex(int32_t index) const {
  const auto it = byIndex_.find(index);
  return it != byIndex_.end() ? it->second->info.id : -1;
}

int32_t kxCustomCardParam::GetNameHashById(int32_t id) const {
  const auto it = byId_.find(id);
  return it != byId_.end() ? HashName(it->second->name.c_str()) : -1;
}

const kxCustomCardItem* kxCustomCardParam::FindById(int32_t id) const {
  const auto it = byId_.find(id);
  return it != byId_.end() ? FindByNameHash(HashName(it->second->name.c_str())) : nullptr;
}

int32_t kxCustomCardParam::HashName(const char* name) { return static_cast<int32_t>(NameCrc32String(name)); }

std::vector<const kxCustomCardItem*> kxCustomCardParam::GetItemsOfChara(const std::string& code,
                                                                        bool withPartner) const {
  std::vector<const kxCustomCardItem*> out;
  if (code.empty()) return out;
  const bool partner = withPartner && code == kCustomCardPartnerCode;
  for (const auto& [key, item] : byName_) {
    const std::string& owner = item->info.code;
    if (owner.empty() || item->kind == 0) continue;
    if (owner == code || (partner && owner == kCustomCardPartnerOf)) out.push_back(item.get());
  }
  if (partner)
    std::sort(out.begin(), out.end(),
              [](const kxCustomCardItem* a, const kxCustomCardItem* b) { return a->info.id < b->info.id; });
  return out;
}

std::vector<const kxCustomCardItem*> kxCustomCardParam::GetItemsOfCharaAndKind(const std::string& code, int32_t kind,
                                                                               bool withPartner) const {
  std::vector<const kxCustomCardItem*> out;
  for (const kxCustomCardItem* item : GetItemsOfChara(code, withPartner))
    if (item->kind == kind) out.push_back(item);
  return out;
}

std::vector<int32_t> kxCustomCardParam::GetWinPoseLines(const std::string& code, int32_t number) const {
  for (const kxCustomCardItem* item : GetItemsOfCharaAndKind(code, kCustomCardWinPose, true))
    if (item->GetNumber() == number) return {item->winLine0, item->winLine1};
  return {};
}

std::vector<int32_t> kxCustomCardParam::GetTauntLines(const std::string& code, int32_t number) const {
  for (const kxCustomCardItem* item : GetItemsOfCharaAndKind(code, kCustomCardTaunt, true))
    if (item->GetNumber() == number) return {item->tauntLine0, item->tauntLine1};
  return {};
}

std::vector<int32_t> kxCustomCardParam::GetWordWinLines(const std::string& code, bool withPartner) const {
  const auto words = GetItemsOfCharaAndKind(code, kCustomCardWord, withPartner);
  return words.size() == 1 ? CustomCardCountedLines(words[0], words[0]->winLine0) : std::vector<int32_t>{};
}

std::vector<int32_t> kxCustomCardParam::GetWordTauntLines(const std::string& code, bool withPartner) const {
  const auto words = GetItemsOfCharaAndKind(code, kCustomCardWord, withPartner);
  return words.size() == 1 ? CustomCardCountedLines(words[0], words[0]->tauntLine0) : std::vector<int32_t>{};
}

std::vector<int32_t> kxCustomCardParam::GetSpecialWinLines(const std::string& code) const {
  const auto specials = GetItemsOfCharaAndKind(code, kCustomCardSpecial, true);
  if (specials.size() != 1 || specials[0]->winLine0 < 0 || specials[0]->winLine0 > kMostCountedLines) return {};
  return {specials[0]->winLine0 + 9};
}

std::vector<int32_t> kxCustomCardParam::GetSpecialTauntLines(const std::string& code) const {
  const auto specials = GetItemsOfCharaAndKind(code, kCustomCardSpecial, true);
  if (specials.size() != 1 || specials[0]->tauntLine0 < 0 || specials[0]->tauntLine0 > kMostCountedLines) return {};
  return {specials[0]->tauntLine0 + 9};
}

std::vector<const char*> kxCustomCardParam::GetLetteringNames(const std::string& code) const {
  std::vector<const char*> out;
  const auto letterings = GetItemsOfCharaAndKind(code, kCustomCardLettering, true);
  if (letterings.size() != 1) return out;
  for (const std::string& name : letterings[0]->letteringNames)
    if (!name.empty()) out.push_back(name.c_str());
  return out;
}

int32_t kxCustomCardParam::GetItemNameText(std::string& out, const char* itemName, bool longForm, bool withCharaName,
                                           bool generic) const {
  out.clear();
  const kxCustomCardItem* item = itemName != nullptr ? FindByNameHash(HashName(itemName)) : nullptr;
  if (item == nullptr) return 0;
  const int32_t n = item->GetNumber();
  const char* chara = GetCharaShortNameText(item->info.code.c_str());
  std::string t;
  if (!generic && item->info.nameTextHash != 0) t = kxGetTextByHash(item->info.nameTextHash);
  const std::string family = CustomCardFamilyId(item->kind, n, longForm);
  switch (item->kind) {
    case kCustomCardColour: t = family.empty() ? std::string() : kxGetText(family.c_str()); break;
    case kCustomCardCostume:
    case kCustomCardTaunt:
    case kCustomCardWinPose:
    case kCustomCardColourB:
    case kCustomCardLettering:
    case kCustomCardWord:
    case kCustomCardSpecial:
    case kCustomCardPlayerTitle:
      // An unknown text id reads as empty.
      if (t.empty() && !family.empty()) t = kxGetText(family.c_str());
      break;
    default: break;
  }
  if (withCharaName) {
    zokxString combined;
    const char* strings[2] = {chara, t.c_str()};
    kxTextReplaceStrings(combined, kxGetText("medal_name_combine"), strings, 2);
    out = combined.c_str();
  } else {
    out = t;
  }
  return 1;
}

std::vector<const kxCustomCardItem*> kxCustomCardParam::GetItemsInFileOrder() const {
  std::vector<const kxCustomCardItem*> out;
  for (const auto& [index, item] : byIndex_)
    if (std::find(out.begin(), out.end(), item) == out.end()) out.push_back(item);
  return out;
}

namespace {

// The save record's reading of an item: its unlock fields, save index,
// character, card type (the item kind) and variant (the item number).
kxSaveContentRow CustomCardSaveRow(const kxCustomCardItem& item) {
  kxSaveContentRow row;
  row.name = item.name;
  row.kind = item.info.kind;
  row.releaseKind = item.info.contentCode;
  row.requiredVersion = item.info.requiredVersion;
  row.initialState = item.info.initialFlags;
  row.saveIndex = item.info.id;
  row.charaId = item.info.charaId;
  row.givenAtStart = item.info.kind == 2 ? 1 : 0;
  row.cardType = item.kind;
  row.variant = item.GetNumber();
  return row;
}

bool CustomCardSaveRowOf(const kxCustomCardItem* item, kxSaveContentRow* out) {
  if (item != nullptr && out != nullptr) *out = CustomCardSaveRow(*item);
  return item != nullptr;
}

const kxSaveRowSource kCustomCardSaveSource = [] {
  kxSaveRowSource source;
  source.findBySaveIndex = [](int32_t saveIndex, kxSaveContentRow* out) {
    const kxCustomCardParam* table = kxCustomCardParam::Get();
    return CustomCardSaveRowOf(table != nullptr ? table->FindById(saveIndex) : nullptr, out);
  };
  source.findByName = [](const char* name, kxSaveContentRow* out) {
    return CustomCardSaveRowOf(kxCustomCardFind(kxCustomCardParam::HashName(name)), out);
  };
  source.rows = [] {
    std::vector<kxSaveContentRow> rows;
    if (const kxCustomCardParam* table = kxCustomCardParam::Get())
      for (const kxCustomCardItem* item : table->GetItemsInFileOrder()) rows.push_back(CustomCardSaveRow(*item));
    return rows;
  };
  return source;
}();

}  // namespace

void kxCustomCardParam::InstallSaveSource() { SetSaveCardSource(&kCustomCardSaveSource); }

void kxCustomCardParam::UninstallSaveSource() { SetSaveCardSource(nullptr); }

const kxCustomCardItem* kxCustomCardFind(int32_t hash) {
  const kxCustomCardParam* table = kxCustomCardParam::Get();
  return table != nullptr ? table->FindByNameHash(hash) : nullptr;
}

namespace {

void CustomCardNameOfKind(std::string& out, const char* code, int32_t number, int32_t kind, bool generic) {
  const kxCustomCardParam* table = kxCustomCardParam::Get();
  if (table == nullptr || code == nullptr) return;
  for (const kxCustomCardItem* item : table->GetItemsOfCharaAndKind(code, kind, true))
    if (item->GetNumber() == number) {
      table->GetItemNameText(out, item->name.c_str(), true, false, generic);
      return;
    }
}

void CustomCardLineName(std::string& out, const char* format, const char* code, uint32_t line) {
  char id[64];
  std::snprintf(id, sizeof id, format, code != nullptr ? code : "", line);
  out = id;
}

}  // namespace

void kxCustomCardGetTauntName(std::string& out, const char* code, int32_t number) {
  CustomCardNameOfKind(out, code, number, kCustomCardTaunt, false);
}

void kxCustomCardGetWinPoseName(std::string& out, const char* code, int32_t number, bool generic) {
  CustomCardNameOfKind(out, code, number, kCustomCardWinPose, generic);
}

void kxCustomCardMakeTauntLineName(std::string& out, const char* code, uint32_t line) {
  CustomCardLineName(out, "%s_provoke_%02u", code, line);
}

void kxCustomCardMakeWinLineName(std::string& out, const char* code, uint32_t line) {
  CustomCardLineName(out, "%s_btlwin_%02u", code, line);
}

bool kxCustomCardIsCostumeOwned(int32_t charaId, int32_t costume) {
  if (costume == 0) return true;
  const kxCustomCardParam* table = kxCustomCardParam::Get();
  const char* code = GetCharaCode(charaId);
  const kxSaveData* save = GetSaveData();
  if (table == nullptr || code == nullptr || save == nullptr) return false;
  for (const kxCustomCardItem* item : table->GetItemsOfCharaAndKind(code, kCustomCardCostume, true)) {
    const kxSaveItemEntry* record = save->GetCardRecord(item->info.id);
    if (record != nullptr && IsItemObtained(record->state) && item->GetNumber() + 1 == costume) return true;
  }
  return false;
}

const kxCustomCardItem* kxCustomCardFindItem(const char* code, int32_t number, int32_t letteringId, int32_t kind) {
  const kxCustomCardParam* table = kxCustomCardParam::Get();
  if (table == nullptr || code == nullptr || kind <= 0) return nullptr;
  const auto items = table->GetItemsOfCharaAndKind(code, kind, true);
  if (items.empty()) return nullptr;
  if (kind >= 1 && kind <= 4) {
    for (const kxCustomCardItem* item : items)
      if (item->GetNumber() == number) return item;
    return nullptr;
  }
  if (kind == kCustomCardLettering) {
    kxUiSoundEffectManager* letterings = kxUiSoundEffectManager::Get();
    if (letterings == nullptr) return nullptr;
    for (const char* name : table->GetLetteringNames(code))
      if (static_cast<int32_t>(letterings->GetIdByName(name)) == letteringId) return items[0];
    return nullptr;
  }
  if (kind == kCustomCardWord) return kxCustomCardFindItemOfLine(code, number);
  return nullptr;
}

const kxCustomCardItem* kxCustomCardFindCostume(const char* code, int32_t number) {
  return kxCustomCardFindItem(code, number, 0, kCustomCardCostume);
}

const kxCustomCardItem* kxCustomCardFindItemOfLine(const char* code, int32_t line) {
  const kxCustomCardParam* table = kxCustomCardParam::Get();
  if (table == nullptr || code == nullptr) return nullptr;
  if (line >= 10) {
    const auto words = table->GetItemsOfCharaAndKind(code, kCustomCardWord, true);
    return words.empty() ? nullptr : words[0];
  }
  for (const kxCustomCardItem* item : table->GetItemsOfCharaAndKind(code, kCustomCardWinPose, true))
    if (item->winLine0 == line || item->winLine1 == line) return item;
  for (const kxCustomCardItem* item : table->GetItemsOfCharaAndKind(code, kCustomCardTaunt, true))
    if (item->tauntLine0 == line || item->tauntLine1 == line) return item;
  return nullptr;
}

int32_t kxCustomCardGetWinLineSplit(int32_t charaId) {
  if (charaId != 109) return 0;
  const kxCustomCardParam* table = kxCustomCardParam::Get();
  const char* code = GetCharaCode(charaId);
  if (table == nullptr || code == nullptr) return 0;
  const std::vector<int32_t> lines = table->GetWordWinLines(code, false);
  return lines.empty() ? 0 : lines.back() + 1;
}

bool HasNewCustomCard() {
  const kxCustomCardParam* table = kxCustomCardParam::Get();
  const kxSaveData* save = GetSaveData();
  if (table == nullptr || save == nullptr) return false;
  for (int32_t i = 0; i < table->GetItemCount(); ++i) {
    const kxCustomCardItem* item = table->FindByIndex(i);
    if (item == nullptr || item->kind == 0 || item->kind == 6 || item->kind == 8) continue;
    const kxSaveItemEntry* record = save->GetCardRecord(item->info.id);
    if (record != nullptr && IsItemObtainedAndNew(record->state)) return true;
  }
  return false;
}
