#include "mode/gallery/shop/kxgalleryshoplists.h"

#include <cstdio>
#include <cstring>

#include "database/kxplayerparam.h"
#include "mode/customcard/kxcustomcardparam.h"
#include "mode/gallery/charviewer/kxcharviewerparam.h"
#include "mode/gallery/imageviewer/kxgalleryparam.h"
#include "mode/gallery/shop/kxshopnewitems.h"
#include "mode/gallery/soundtest/kxsoundtestparam.h"
#include "mode/playertitle/kxplayertitleparam.h"
#include "savedata/kxsavedata.h"
#include "savedata/kxsaveitem.h"
#include "std/zokxvector.h"
#include "ui/kxmessagetext.h"

namespace {

bool IsShopKind(int32_t kind) { return kind == 1 || kind == 5; }

// Listed unless hidden (display rule 1) while neither revealed nor owned.
bool PassesDisplayRule(const kxUnlockItemInfo& info, uint32_t word) {
  return info.shopValueA != 1 || IsShopWordRevealed(word) || IsShopWordOwned(word);
}

bool TextOfHash(uint32_t hash, std::string* out) {
  const char* text = kxGetTextByHash(hash);
  *out = text != nullptr ? text : "";
  return true;
}

kxSaveItemEntry* MusicWord(const kxSoundTestEntry* entry) {
  kxSaveData* save = GetSaveData();
  return entry != nullptr && save != nullptr && entry->unlock.id >= 0 ? save->collection.GetMusicEntry(entry->unlock.id)
                                                                      : nullptr;
}

kxSaveItemEntry* VoiceWord(const kxSoundTestEntry* entry) {
  kxSaveData* save = GetSaveData();
  return entry != nullptr && save != nullptr && entry->unlock.id >= 0
             ? save->collection.GetSoundItemEntry(entry->unlock.id)
             : nullptr;
}

uint32_t WordOf(const kxSaveItemEntry* e) { return e != nullptr ? e->state : 0u; }

const kxSoundTestEntry* MusicOf(const kxGalleryShopItem& item) {
  const kxSoundTestParam* table = GetSoundTestParam();
  return table != nullptr ? table->GetMusic(item.b) : nullptr;
}

const kxSoundTestParam::VoiceList* VoicesOf(int32_t charaId) {
  const kxSoundTestParam* table = GetSoundTestParam();
  const kxSoundTestParam::VoiceList* voices = table != nullptr ? table->GetVoicesOfCharaId(charaId) : nullptr;
  return voices != nullptr && !voices->empty() && voices->front() != nullptr ? voices : nullptr;
}

// A character's voice set is for sale: its first entry has a price, a shop
// kind and passes the display rule.
bool IsVoiceSetListed(int32_t charaId) {
  const kxSoundTestParam::VoiceList* voices = VoicesOf(charaId);
  if (voices == nullptr) return false;
  const kxSoundTestEntry* first = voices->front();
  return first->unlock.shopValueB != 0 && IsShopKind(first->unlock.kind) &&
         PassesDisplayRule(first->unlock, WordOf(VoiceWord(first)));
}

// The character test of the model list: the character is obtained.
bool ModelCharaPasses(const kxCharViewerEntry& entry) {
  const kxSaveData* save = GetSaveData();
  return save != nullptr &&
         (save->collection.IsCharaObtained(entry.charaId) || save->collection.IsCharaObtainedAndNew(entry.charaId));
}

kxSaveItemEntry* ModelWord(const kxGalleryShopItem& item) { return GetCharViewerSaveItem(item.a, item.b); }

bool IsModelListed(int32_t group, int32_t variant, const kxCharViewerEntry& entry) {
  if (entry.unlock.shopValueB <= 0 || GetSaveData() == nullptr || !ModelCharaPasses(entry)) return false;
  if (!IsShopKind(entry.unlock.kind)) return false;
  const uint32_t word = WordOf(GetCharViewerSaveItem(group, variant));
  return entry.unlock.shopValueA != 1 ||
         ((IsShopWordRevealed(word) || IsShopWordOwned(word)) && IsCharViewerVariantAvailable(group, variant) != 0);
}

void WriteBought(kxSaveItemEntry* e, bool bought) {
  if (e != nullptr) e->state = ShopWordBought(e->state, bought);
}

void WriteNew(kxSaveItemEntry* e, bool isNew) {
  if (e != nullptr) e->state = ShopWordNew(e->state, isNew);
}

bool IsLockedWord(const kxUnlockItemInfo& info, uint32_t word) {
  return info.shopValueA == 2 && !IsShopWordRevealed(word);
}

}  // namespace

std::vector<int32_t> CollectUnlockedCharacters() {
  std::vector<int32_t> out;
  const kxSaveData* save = GetSaveData();
  if (save == nullptr) return out;
  zokxVector<kxSelectableChara> charas;
  GetSelectableCharacters(&charas);
  for (const kxSelectableChara& chara : charas)
    if (save->collection.IsCharaObtained(chara.charaId)) out.push_back(chara.charaId);
  return out;
}

// ---- art

void kxGalleryShopSelectArt::Fill() {
  const kxGalleryParam* table = GetGalleryParam();
  if (table == nullptr) return;
  StartPages();
  for (int32_t i = 0; i < table->GetCount(); ++i) {
    const kxGalleryArtEntry* art = table->GetByIndex(i);
    if (art == nullptr || art->unlock.shopValueB <= 0 || !IsShopKind(art->unlock.kind) || !IsArtListed(i)) continue;
    AddToPage(art->unlock.tableValue, 0, i);
  }
  FinishPages();
}

bool kxGalleryShopSelectArt::Name(const kxGalleryShopItem& item, std::string* out) const {
  const kxGalleryArtEntry* art = GetGalleryArt(item.b);
  return art != nullptr && TextOfHash(art->unlock.nameTextHash, out);
}

bool kxGalleryShopSelectArt::Description(const kxGalleryShopItem& item, std::string* out) const {
  const kxGalleryArtEntry* art = GetGalleryArt(item.b);
  return art != nullptr && TextOfHash(art->unlock.subTextHash, out);
}

bool kxGalleryShopSelectArt::Thumbnail(const kxGalleryShopItem& item, std::string* file, std::string* node) const {
  const kxGalleryArtEntry* art = GetGalleryArt(item.b);
  if (art == nullptr) return false;
  *file = art->thumbnailFile;
  *node = art->thumbnailSprite;
  return true;
}

int32_t kxGalleryShopSelectArt::Price(const kxGalleryShopItem& item) const {
  const kxGalleryArtEntry* art = GetGalleryArt(item.b);
  return art != nullptr ? art->unlock.shopValueB : 0;
}

bool kxGalleryShopSelectArt::Bought(const kxGalleryShopItem& item) const { return IsArtOwned(item.b); }

void kxGalleryShopSelectArt::MarkBought(const kxGalleryShopItem& item, bool bought) {
  if (bought) GrantArt(item.b);
}

bool kxGalleryShopSelectArt::New(const kxGalleryShopItem& item) const { return IsArtNewInShop(item.b); }

void kxGalleryShopSelectArt::MarkNew(const kxGalleryShopItem& item, bool isNew) {
  if (!isNew) MarkArtSeenInShop(item.b);
}

bool kxGalleryShopSelectArt::Locked(const kxGalleryShopItem& item) const {
  const kxGalleryArtEntry* art = GetGalleryArt(item.b);
  return art != nullptr && art->unlock.shopValueA == 2 && !IsArtInShop(item.b);
}

// ---- music

void kxGalleryShopSelectBgm::Fill() {
  const kxSoundTestParam* table = GetSoundTestParam();
  if (table == nullptr) return;
  StartPages();
  for (int32_t i = 0; i < table->GetMusicCount(); ++i) {
    const kxSoundTestEntry* entry = table->GetMusic(i);
    if (entry == nullptr || entry->unlock.shopValueB <= 0 || !IsShopKind(entry->unlock.kind) ||
        !PassesDisplayRule(entry->unlock, WordOf(MusicWord(entry))))
      continue;
    int32_t page = entry->unlock.tableValue;
    if (page == 0 && entry->unlock.code == "dmy01") page = 9;
    AddToPage(page, 0, i);
  }
  FinishPages();
}

bool kxGalleryShopSelectBgm::Name(const kxGalleryShopItem& item, std::string* out) const {
  const kxSoundTestEntry* entry = MusicOf(item);
  return entry != nullptr && TextOfHash(entry->unlock.nameTextHash, out);
}

bool kxGalleryShopSelectBgm::Description(const kxGalleryShopItem& item, std::string* out) const {
  const kxSoundTestEntry* entry = MusicOf(item);
  return entry != nullptr && TextOfHash(entry->unlock.subTextHash, out);
}

int32_t kxGalleryShopSelectBgm::Price(const kxGalleryShopItem& item) const {
  const kxSoundTestEntry* entry = MusicOf(item);
  return entry != nullptr ? entry->unlock.shopValueB : 0;
}

bool kxGalleryShopSelectBgm::Bought(const kxGalleryShopItem& item) const {
  return IsShopWordOwned(WordOf(MusicWord(MusicOf(item))));
}

void kxGalleryShopSelectBgm::MarkBought(const kxGalleryShopItem& item, bool bought) {
  WriteBought(MusicWord(MusicOf(item)), bought);
}

bool kxGalleryShopSelectBgm::New(const kxGalleryShopItem& item) const {
  return IsShopWordNew(WordOf(MusicWord(MusicOf(item))));
}

void kxGalleryShopSelectBgm::MarkNew(const kxGalleryShopItem& item, bool isNew) {
  WriteNew(MusicWord(MusicOf(item)), isNew);
}

bool kxGalleryShopSelectBgm::Locked(const kxGalleryShopItem& item) const {
  const kxSoundTestEntry* entry = MusicOf(item);
  return entry != nullptr && IsLockedWord(entry->unlock, WordOf(MusicWord(entry)));
}

// ---- models

void kxGalleryShopSelectModel::Fill() {
  const kxCharViewerParam* table = GetCharViewerParam();
  if (table == nullptr) return;
  StartPages();
  for (int32_t group = 0; group < table->GetGroupCount(); ++group)
    for (int32_t variant = 0; variant < table->GetVariantCount(group); ++variant) {
      const kxCharViewerEntry* entry = table->Find(group, variant);
      if (entry != nullptr && IsModelListed(group, variant, *entry))
        AddToPage(entry->unlock.tableValue, group, variant);
    }
  FinishPages();
}

bool kxGalleryShopSelectModel::Name(const kxGalleryShopItem& item, std::string* out) const {
  zokxString name;
  if (GetCharViewerDisplayName(item.a, item.b, name) == 0) return false;
  *out = name.c_str();
  return true;
}

bool kxGalleryShopSelectModel::Description(const kxGalleryShopItem& item, std::string* out) const {
  const kxCharViewerEntry* entry = FindCharViewerEntry(item.a, item.b);
  return entry != nullptr && TextOfHash(entry->unlock.subTextHash, out);
}

bool kxGalleryShopSelectModel::Thumbnail(const kxGalleryShopItem& item, std::string* file, std::string* node) const {
  const kxCharViewerEntry* entry = FindCharViewerEntry(item.a, item.b);
  if (entry == nullptr) return false;
  if (!entry->shopImageFile.empty()) {
    *file = entry->shopImageFile;
  } else {
    const char* code = GetCharaCode(entry->charaId);
    char path[128];
    std::snprintf(path, sizeof(path), "data/ui/customize/img_costume/medal_img_costume_%.4s.tgbin",
                  code != nullptr ? code : "");
    *file = path;
  }
  *node = entry->shopImageNode;
  return true;
}

int32_t kxGalleryShopSelectModel::Price(const kxGalleryShopItem& item) const {
  const kxCharViewerEntry* entry = FindCharViewerEntry(item.a, item.b);
  return entry != nullptr ? entry->unlock.shopValueB : 0;
}

bool kxGalleryShopSelectModel::Bought(const kxGalleryShopItem& item) const {
  return IsShopWordOwned(WordOf(ModelWord(item)));
}

void kxGalleryShopSelectModel::MarkBought(const kxGalleryShopItem& item, bool bought) {
  WriteBought(ModelWord(item), bought);
}

bool kxGalleryShopSelectModel::New(const kxGalleryShopItem& item) const {
  return IsShopWordNew(WordOf(ModelWord(item)));
}

void kxGalleryShopSelectModel::MarkNew(const kxGalleryShopItem& item, bool isNew) { WriteNew(ModelWord(item), isNew); }

bool kxGalleryShopSelectModel::Locked(const kxGalleryShopItem& item) const {
  const kxCharViewerEntry* entry = FindCharViewerEntry(item.a, item.b);
  return entry != nullptr && IsLockedWord(entry->unlock, WordOf(ModelWord(item)));
}

// ---- voices

void kxGalleryShopSelectVoice::Fill() {
  std::vector<kxGalleryShopItem> items;
  for (int32_t charaId : CollectUnlockedCharacters()) {
    if (GetCharaCode(charaId) == nullptr || !IsVoiceSetListed(charaId)) continue;
    kxGalleryShopItem item;
    item.a = charaId;
    items.push_back(item);
  }
  AddSinglePage(-1, std::move(items));
}

bool kxGalleryShopSelectVoice::PageTitle(int32_t pageId, std::string* out) const {
  const char* text = pageId == -1 ? kxGetText("gallery_shop_sys004") : GetCharaShortNameTextById(pageId);
  *out = text != nullptr ? text : "";
  return true;
}

bool kxGalleryShopSelectVoice::Name(const kxGalleryShopItem& item, std::string* out) const {
  if (VoicesOf(item.a) == nullptr) return false;
  const char* name = GetCharaShortNameTextById(item.a);
  *out = ReplaceShopString(kxGetText("gallery_shop_voice_txt01"), name != nullptr ? name : "");
  return true;
}

bool kxGalleryShopSelectVoice::Description(const kxGalleryShopItem& item, std::string* out) const {
  if (VoicesOf(item.a) == nullptr) return false;
  const char* name = GetCharaShortNameTextById(item.a);
  *out = ReplaceShopString(kxGetText("gallery_shop_voice_txt02"), name != nullptr ? name : "");
  return true;
}

int32_t kxGalleryShopSelectVoice::Price(const kxGalleryShopItem& item) const {
  const kxSoundTestParam::VoiceList* voices = VoicesOf(item.a);
  int32_t sum = 0;
  if (voices != nullptr)
    for (const kxSoundTestEntry* v : *voices)
      if (v != nullptr) sum += v->unlock.shopValueB;
  return sum;
}

bool kxGalleryShopSelectVoice::Bought(const kxGalleryShopItem& item) const {
  const kxSoundTestParam::VoiceList* voices = VoicesOf(item.a);
  if (voices != nullptr)
    for (const kxSoundTestEntry* v : *voices)
      if (v != nullptr && !IsShopWordOwned(WordOf(VoiceWord(v)))) return false;
  return true;
}

void kxGalleryShopSelectVoice::MarkBought(const kxGalleryShopItem& item, bool bought) {
  const kxSoundTestParam::VoiceList* voices = VoicesOf(item.a);
  if (voices != nullptr)
    for (const kxSoundTestEntry* v : *voices) WriteBought(VoiceWord(v), bought);
}

bool kxGalleryShopSelectVoice::New(const kxGalleryShopItem& item) const {
  const kxSoundTestParam::VoiceList* voices = VoicesOf(item.a);
  if (voices != nullptr)
    for (const kxSoundTestEntry* v : *voices)
      if (v != nullptr && IsShopWordNew(WordOf(VoiceWord(v)))) return true;
  return false;
}

void kxGalleryShopSelectVoice::MarkNew(const kxGalleryShopItem& item, bool isNew) {
  const kxSoundTestParam::VoiceList* voices = VoicesOf(item.a);
  if (voices != nullptr)
    for (const kxSoundTestEntry* v : *voices) WriteNew(VoiceWord(v), isNew);
}

bool kxGalleryShopSelectVoice::Locked(const kxGalleryShopItem& item) const {
  const kxSoundTestParam::VoiceList* voices = VoicesOf(item.a);
  if (voices != nullptr)
    for (const kxSoundTestEntry* v : *voices)
      if (v != nullptr && IsLockedWord(v->unlock, WordOf(VoiceWord(v)))) return true;
  return false;
}

std::unique_ptr<kxGalleryShopSelectBase> CreateShopList(int32_t category) {
  switch (category) {
    case 1: return std::make_unique<kxGalleryShopSelectBgm>();
    case 2: return std::make_unique<kxGalleryShopSelectModel>();
    case 3: return std::make_unique<kxGalleryShopSelectVoice>();
    default: return std::make_unique<kxGalleryShopSelectArt>();
  }
}

// ---- new-item tests

bool IsAnyShopArtNew() {
  const kxGalleryParam* table = GetGalleryParam();
  if (table == nullptr) return false;
  for (int32_t i = 0; i < table->GetCount(); ++i) {
    const kxGalleryArtEntry* art = table->GetByIndex(i);
    if (art != nullptr && art->unlock.shopValueB > 0 && IsArtInShop(i) && IsArtNewInShop(i)) return true;
  }
  return false;
}

bool IsAnyShopMusicNew() {
  const kxSoundTestParam* table = GetSoundTestParam();
  if (table == nullptr) return false;
  for (const kxSoundTestEntry& entry : table->GetMusicList()) {
    const uint32_t word = WordOf(MusicWord(&entry));
    if (entry.unlock.shopValueB > 0 && (entry.unlock.shopValueA != 1 || IsShopWordRevealed(word)) &&
        IsShopWordNew(word))
      return true;
  }
  return false;
}

bool IsAnyShopModelNew() {
  const kxCharViewerParam* table = GetCharViewerParam();
  if (table == nullptr || GetSaveData() == nullptr) return false;
  for (int32_t group = 0; group < table->GetGroupCount(); ++group)
    for (int32_t variant = 0; variant < table->GetVariantCount(group); ++variant) {
      const kxCharViewerEntry* entry = table->Find(group, variant);
      if (entry == nullptr || entry->unlock.shopValueB <= 0 || !ModelCharaPasses(*entry)) continue;
      const uint32_t word = WordOf(GetCharViewerSaveItem(group, variant));
      const bool shown = entry->unlock.shopValueA != 1 ||
                         (IsShopWordRevealed(word) && IsCharViewerVariantAvailable(group, variant) != 0);
      if (shown && IsShopWordNew(word)) return true;
    }
  return false;
}

bool IsAnyShopVoiceNew() {
  for (int32_t charaId : CollectUnlockedCharacters()) {
    const kxSoundTestParam::VoiceList* voices = VoicesOf(charaId);
    if (voices == nullptr) continue;
    for (const kxSoundTestEntry* v : *voices) {
      if (v == nullptr) continue;
      const uint32_t word = WordOf(VoiceWord(v));
      if (v->unlock.shopValueB != 0 && (v->unlock.shopValueA != 1 || IsShopWordRevealed(word)) && IsShopWordNew(word))
        return true;
    }
  }
  return false;
}

bool IsAnyShopCustomCardNew() {
  const kxCustomCardParam* table = kxCustomCardParam::Get();
  const kxSaveData* save = GetSaveData();
  if (table == nullptr || save == nullptr) return false;
  for (int32_t i = 0; i < table->GetItemCount(); ++i) {
    const kxCustomCardItem* item = table->FindByIndex(i);
    if (item == nullptr || item->kind == 0 || item->kind == 6 || item->kind == 8) continue;
    const kxSaveItemEntry* record = save->GetCardRecord(item->info.id);
    if (record != nullptr && IsItemObtained(record->state) && (record->state & 0x20u) != 0) return true;
  }
  return false;
}

bool IsAnyShopPlayerTitleNew() {
  const PlayerTitleParam* table = PlayerTitleParam::GetInstance();
  kxSaveData* save = GetSaveData();
  if (table == nullptr || save == nullptr) return false;
  for (int32_t i = 0; i < table->GetCount(); ++i) {
    const kxPlayerTitle* title = table->GetByIndex(i);
    if (title == nullptr || title->info.shopValueB == 0) continue;
    const uint32_t word = WordOf(save->profile.GetTitleEntry(title->info.id));
    if ((title->info.shopValueA != 1 || IsShopWordRevealed(word)) && IsShopWordNew(word)) return true;
  }
  return false;
}

bool HasNewShopItems() {
  return IsAnyShopArtNew() || IsAnyShopMusicNew() || IsAnyShopPlayerTitleNew() || IsAnyShopModelNew() ||
         IsAnyShopVoiceNew() || IsAnyShopCustomCardNew();
}

bool IsShopCategoryNew(int32_t category) {
  switch (category) {
    case 1: return IsAnyShopMusicNew();
    case 2: return IsAnyShopModelNew();
    case 3: return IsAnyShopVoiceNew();
    case 4: return IsAnyShopCustomCardNew();
    default: return IsAnyShopArtNew();
  }
}
