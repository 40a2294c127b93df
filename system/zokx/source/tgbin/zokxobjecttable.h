// Object table of an animation or a model group: the run-time objects built
// for the chunks of a document, filed by (name, chunk type). The table owns
// what it holds and deletes it when cleared or destroyed. A substring
// replacement and a suffix let one shared animation find objects whose
// names differ by a character-specific part.
#pragma once

#include <cstdint>

#include "std/zokxlist.h"
#include "std/zokxmap.h"
#include "std/zokxstlallocator.h"
#include "tgbin/zokxchunkobject.h"

class zokxChunkMapEntry;
class zokxClump;
struct zokxChunkKey;
struct zokxChunkType;

// Name key of a document name followed by the chunk type's 16-bit key.
struct zokxObjectTableKey {
  uint32_t hash = 0;
  uint8_t hasName = 0;
  const char* name = nullptr;  // never compared
  uint16_t typeKey = 0;

  // Entries order by name CRC, then by type key; a key without a name, or
  // two keys of one CRC and one has-name byte, order by type key alone.
  bool operator<(const zokxObjectTableKey& right) const;
};

// Objects collected by type; the list's nodes live in its own heap.
using zokxObjectList = zokxList<zokxChunkObject*>;

class zokxObjectTable : public zokxStlAllocator {
 public:
  zokxObjectTable();
  ~zokxObjectTable() override;
  zokxObjectTable(const zokxObjectTable&) = delete;
  zokxObjectTable& operator=(const zokxObjectTable&) = delete;

  // Files the object under the name of its bound entry (else its own entry)
  // and its entry's chunk type. Nothing for an empty name or a type without
  // a name; a key already present keeps the first object, and the dropped
  // one stays its creator's.
  void Add(zokxChunkObject* object);
  // The object filed under (type, key), trying the replaced and suffixed
  // name first when a replacement and a suffix are set (see the .cpp).
  zokxChunkObject* Find(const zokxChunkType* type, const zokxChunkKey& key) const;
  // Find with the entry's chunk type and name key.
  zokxChunkObject* Find(const zokxChunkMapEntry* entry) const;
  // Appends, in key order, every object whose entry has exactly `type`.
  void CollectByType(const zokxChunkType* type, zokxObjectList* out) const;
  // Erases every entry under the object's key; nothing is deleted.
  void Remove(zokxChunkObject* object);
  // Deletes every object in key order and empties the table.
  void Clear();
  // The destructor's body: deletes every object and frees the map.
  void Destroy();

  // Whether the table holds the object (and so deletes it). Creators use it
  // to free what the table did not take (a dropped duplicate, an unnamed
  // object).
  bool Holds(const void* object) const;
  uint32_t Count() const;

  // Substring replacement and suffix applied by Find; the strings are not
  // copied and must outlive their use (null: none).
  void SetReplacement(const char* from, const char* to) {
    replaceFrom_ = from;
    replaceTo_ = to;
  }
  void SetSuffix(const char* suffix) { suffix_ = suffix; }
  const char* GetReplaceFrom() const { return replaceFrom_; }
  const char* GetReplaceTo() const { return replaceTo_; }
  const char* GetSuffix() const { return suffix_; }

  // A table some users look into when this one has nothing; the table's own
  // operations never use it.
  zokxObjectTable* parent = nullptr;
  // The clump whose table this is (null for other owners): objects built
  // into it find their coord nodes there.
  zokxClump* clump = nullptr;

 private:
  using Map = zokxMap<zokxObjectTableKey, zokxChunkObject*>;
  static bool KeyOf(const zokxChunkObject* object, zokxObjectTableKey& out);
  zokxChunkObject* FindKey(const zokxObjectTableKey& key) const;

  Map* objects_ = nullptr;
  const char* replaceFrom_ = nullptr;
  const char* replaceTo_ = nullptr;
  const char* suffix_ = nullptr;
};
