// Object table of an animation or clump: the run-time objects built for
// chunks, by chunk type and name key. Only the entering and a plain lookup
// are here; the model-group code owns the rest.
#pragma once

#include <cstdint>

#include "std/zokxmap.h"
#include "std/zokxstlallocator.h"

class zokxChunkMapEntry;
class zokxClump;

class zokxObjectTable : public zokxStlAllocator {
 public:
  zokxObjectTable();
  ~zokxObjectTable() override;
  void Add(zokxChunkMapEntry* entry, void* object);
  // The first object entered for the entry's type and name, or null.
  void* Find(const zokxChunkMapEntry* entry) const;
  uint32_t Count() const;

  // The clump whose table this is (null for other owners): objects built
  // into it find their coord nodes there.
  zokxClump* clump = nullptr;

 private:
  zokxMap<uint64_t, void*>* objects_;
};
