#pragma once
// The gallery's art ("data/param/gallery/GalleryArtParam.bin.tgbin", chunk
// "GalleryArtParam"): 104-byte records {u64 name, u64 thumbnail file and
// sprite, u64 image file and sprite, i32 leading value, padding, the
// 56-byte unlock item record}, read in place. The art index of every test
// below is the position in file order; the state they read and change is
// the art's save item word.

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "mode/gallery/kxgallerytable.h"
#include "mode/playertitle/kxunlockiteminfo.h"

struct kxGalleryArtEntry {
  std::string name;
  std::string thumbnailFile;
  std::string thumbnailSprite;
  std::string imageFile;
  std::string imageSprite;
  // The first text id is the art's title; the save item index its word.
  kxUnlockItemInfo unlock;
};

class kxGalleryParam : public kxGalleryTable<kxGalleryArtEntry> {
 public:
  static constexpr const char* kPath = "data/param/gallery/GalleryArtParam.bin.tgbin";
  static constexpr const char* kChunkName = "GalleryArtParam";
  static constexpr size_t kRecordSize = 104;

  static kxGalleryParam* Create();
  static void Destroy();

  void Load();
  void LoadPayload(const uint8_t* data, size_t size);
  void Clear();
  // Writes the save record's rows of this table (every load does).
  void PublishSaveRows() const;
};

kxGalleryParam* GetGalleryParam();
const kxGalleryArtEntry* GetGalleryArt(int32_t i);
const kxGalleryArtEntry* FindGalleryArt(const char* name);

// Tests of art i; a negative index asks whether any art passes. An art
// without an entry or save word fails them all.
bool IsArtOwned(int32_t i);
bool IsArtNew(int32_t i);
bool IsArtInShop(int32_t i);
bool IsArtNewInShop(int32_t i);
// Available, and in the shop, owned or of unlock kind 6.
bool IsArtListed(int32_t i);
// Available and of unlock kind 6; false for a negative index.
bool IsArtKind6(int32_t i);
// Changes of art i; a negative index changes every art.
void MarkArtSeenInShop(int32_t i);
// Unless owned: new and owned (the route bits stay as they are).
void GrantArt(int32_t i);
void MarkArtSeen(int32_t i);
