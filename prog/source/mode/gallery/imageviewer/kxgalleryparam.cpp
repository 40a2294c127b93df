#include "mode/gallery/imageviewer/kxgalleryparam.h"

#include "cmn/kxstringtable.h"
#include "memory/zokxmemory.h"
#include "mode/gallery/kxgallerysaverows.h"
#include "savedata/kxsavedata.h"
#include "zokxhash.h"

namespace {

kxGalleryParam* g_galleryParam = nullptr;

// The art's save word, null without an entry, a save item index or a save
// record.
uint32_t* GalleryArtWord(int32_t i) {
  const kxGalleryArtEntry* art = GetGalleryArt(i);
  kxSaveData* save = GetSaveData();
  if (art == nullptr || art->unlock.id < 0 || save == nullptr) return nullptr;
  kxSaveItemEntry* entry = save->collection.GetGalleryArtEntry(art->unlock.id);
  return entry != nullptr ? &entry->state : nullptr;
}

bool GalleryArtOwnedWord(uint32_t w) { return (w & 0x60u) != 0 && (w & 0xC00u) == 0 && (w & 0x38000u) != 0; }
bool GalleryArtInShopWord(uint32_t w) { return (w & 0x3u) != 0 && (w & 0xC00u) == 0; }

// Art i, or with a negative index any art, passes the test of its word.
template <class Test>
bool AnyGalleryArt(int32_t i, Test test) {
  if (i >= 0) {
    const uint32_t* w = GalleryArtWord(i);
    return w != nullptr && test(i, *w);
  }
  const kxGalleryParam* table = GetGalleryParam();
  for (int32_t k = 0; table != nullptr && k < table->GetCount(); ++k) {
    const uint32_t* w = GalleryArtWord(k);
    if (w != nullptr && test(k, *w)) return true;
  }
  return false;
}

template <class Change>
void ChangeGalleryArt(int32_t i, Change change) {
  const kxGalleryParam* table = GetGalleryParam();
  const int32_t from = i >= 0 ? i : 0;
  const int32_t to = i >= 0 ? i + 1 : (table != nullptr ? table->GetCount() : 0);
  for (int32_t k = from; k < to; ++k)
    if (uint32_t* w = GalleryArtWord(k)) change(*w);
}

bool GalleryArtAvailable(int32_t i) {
  const kxGalleryArtEntry* art = GetGalleryArt(i);
  return art != nullptr && IsContentAvailable(art->unlock);
}

}  // namespace

kxGalleryParam* kxGalleryParam::Create() {
  if (g_galleryParam == nullptr) g_galleryParam = ZOKX_NEW kxGalleryParam();
  return g_galleryParam;
}

void kxGalleryParam::Destroy() {
  if (g_galleryParam == nullptr) return;
  g_galleryParam->Clear();
  zokxDestroy(g_galleryParam);
  g_galleryParam = nullptr;
}

kxGalleryParam* GetGalleryParam() { return g_galleryParam; }
const kxGalleryArtEntry* GetGalleryArt(int32_t i) {
  return g_galleryParam != nullptr ? g_galleryParam->GetByIndex(i) : nullptr;
}
const kxGalleryArtEntry* FindGalleryArt(const char* name) {
  return g_galleryParam != nullptr ? g_galleryParam->FindByName(name) : nullptr;
}

void kxGalleryParam::Load() {
  int32_t size = 0;
  const uint8_t* data = GetTgbinBinaryData(kPath, kChunkName, &size);
  if (data == nullptr || size <= 0) return;
  LoadPayload(data, static_cast<size_t>(size));
}

void kxGalleryParam::LoadPayload(const uint8_t* data, size_t size) {
  const kxParamTableView table{data, size, kPath};
  if (table.I64(8) == 0) return;
  ClearEntries();
  size_t first = 0, count = 0;
  if (table.Records(kRecordSize, &first, &count)) {
    order_.reserve(count);
    for (size_t r = 0; r < count; ++r) {
      const size_t at = first + r * kRecordSize;
      if (!table.HasText(at)) continue;
      auto entry = std::make_unique<kxGalleryArtEntry>();
      entry->name = table.Text(at);
      entry->thumbnailFile = table.Text(at + 8);
      entry->thumbnailSprite = table.Text(at + 16);
      entry->imageFile = table.Text(at + 24);
      entry->imageSprite = table.Text(at + 32);
      entry->unlock = kxUnlockItemInfo::Read(table, at + 48, table.I32(at + 40));
      AddEntry(std::move(entry));
    }
  }
  PublishSaveRows();
}

void kxGalleryParam::Clear() { ClearEntries(); }

void kxGalleryParam::PublishSaveRows() const {
  PublishRows(GetSaveContentTables().galleryArt,
              [](const kxGalleryArtEntry& entry) { return kxGallerySaveRow(entry.name, entry.unlock); });
}

bool IsArtOwned(int32_t i) {
  return AnyGalleryArt(i, [](int32_t, uint32_t w) { return GalleryArtOwnedWord(w); });
}
bool IsArtNew(int32_t i) {
  return AnyGalleryArt(i, [](int32_t, uint32_t w) { return GalleryArtOwnedWord(w) && (w & 0x20u) != 0; });
}
bool IsArtInShop(int32_t i) {
  return AnyGalleryArt(i, [](int32_t, uint32_t w) { return GalleryArtInShopWord(w); });
}
bool IsArtNewInShop(int32_t i) {
  return AnyGalleryArt(i, [](int32_t, uint32_t w) { return GalleryArtInShopWord(w) && (w & 0x1u) != 0; });
}
bool IsArtListed(int32_t i) {
  return AnyGalleryArt(i, [](int32_t k, uint32_t w) {
    return GalleryArtAvailable(k) &&
           (GalleryArtInShopWord(w) || GalleryArtOwnedWord(w) || GetGalleryArt(k)->unlock.kind == 6);
  });
}
bool IsArtKind6(int32_t i) {
  return i >= 0 && GalleryArtWord(i) != nullptr && GalleryArtAvailable(i) && GetGalleryArt(i)->unlock.kind == 6;
}
void MarkArtSeenInShop(int32_t i) {
  ChangeGalleryArt(i, [](uint32_t& w) { w = (w & ~0x63u) | 0x2u; });
}
void GrantArt(int32_t i) {
  ChangeGalleryArt(i, [](uint32_t& w) {
    if (!GalleryArtOwnedWord(w)) w = (w & ~0x63u) | 0x20u;
  });
}
void MarkArtSeen(int32_t i) {
  ChangeGalleryArt(i, [](uint32_t& w) { w = (w & ~0x63u) | 0x40u; });
}
