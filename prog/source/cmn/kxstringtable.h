#pragma once
// Texts by numeric id and kind, read from XML kept in a binary chunk of a
// loaded container file, and the lookup of binary parameter tables.
//
// The XML: every child "data" of the root carries "id" (decimal), "kind"
// and "value"; each gives one (id, kind) -> value entry, a later one
// replacing an earlier one.

#include <cstdint>

#include "std/zokxmap.h"
#include "std/zokxstring.h"

// pointer + offset bytes.
inline const void* AddByteOffset(const void* pointer, intptr_t offset) {
  return static_cast<const char*>(pointer) + offset;
}

// The payload of the binary chunk `chunkName` of the loaded document of
// `path` (a null name takes the first binary chunk); null when the document
// is not loaded or has no such chunk. `size` (optional) receives its bytes.
const uint8_t* GetTgbinBinaryData(const char* path, const char* chunkName, int32_t* size = nullptr);

class kxStringTable {
 public:
  kxStringTable() = default;
  ~kxStringTable() = default;
  kxStringTable(const kxStringTable&) = delete;
  kxStringTable& operator=(const kxStringTable&) = delete;

  // Adds the entries of the chunk's XML; false (with a debug message) for an
  // empty argument, a document that is not loaded or a missing chunk.
  bool Load(const char* path, const char* chunkName);
  // The value's characters, null for an empty kind or a missing id or kind.
  const char* Get(uint32_t id, const char* kind) const;
  void Clear() { table_.clear(); }
  // Ids present (an id whose elements all lacked a kind or value counts).
  bool HasId(uint32_t id) const { return table_.count(id) != 0; }

 private:
  zokxMap<uint32_t, zokxMap<zokxString, zokxString>> table_;
};
