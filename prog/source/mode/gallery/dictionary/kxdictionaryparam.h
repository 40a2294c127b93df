#pragma once
// The gallery's dictionary ("data/param/gallery/DictionaryParam.bin.tgbin",
// chunk "DictionaryParam"): 168-byte records {u64 name, u64 group, u64
// title text id, u64 body text id, 9 category flags, 10 kept values,
// padding, the 56-byte unlock item record} behind the usual header, read
// in place. Entries are kept by name (the first of a name stands for the
// later ones), in file order, by save item index and by group.

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "mode/gallery/kxgallerytable.h"
#include "mode/playertitle/kxunlockiteminfo.h"

struct kxDictionaryEntry {
  static constexpr int32_t kCategories = 9;
  static constexpr int32_t kValues = 10;
  std::string name;
  std::string group;
  std::string titleTextId;
  std::string bodyTextId;
  int32_t categories[kCategories] = {};
  int32_t values[kValues] = {};
  kxUnlockItemInfo unlock;
};

class kxDictionaryParam : public kxGalleryTable<kxDictionaryEntry> {
 public:
  static constexpr const char* kPath = "data/param/gallery/DictionaryParam.bin.tgbin";
  static constexpr const char* kChunkName = "DictionaryParam";
  static constexpr size_t kRecordSize = 168;

  static kxDictionaryParam* Create();
  static void Destroy();

  // Reads the resident file; a missing chunk or a first-record offset of 0
  // leaves the table as it is. Publishes the save record's rows.
  void Load();
  void LoadPayload(const uint8_t* data, size_t size);
  void Clear();
  // Writes the save record's rows of this table (every load does).
  void PublishSaveRows() const;

  // Null for an unknown name.
  const char* GetTitleTextId(const char* name) const;
  // Empties `out`, then appends the entries of the group in load order
  // (nothing for a null group).
  void CollectByGroup(std::vector<const kxDictionaryEntry*>* out, const char* group) const;

 private:
  std::multimap<uint32_t, const kxDictionaryEntry*> byGroup_;
};

kxDictionaryParam* GetDictionaryParam();
const kxDictionaryEntry* FindDictionaryEntry(const char* name);
