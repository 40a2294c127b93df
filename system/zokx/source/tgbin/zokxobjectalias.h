#pragma once
// A second name for an object that lives elsewhere: filed in an animation's
// object table under a chunk the animation names, it lets lookups there
// find an object a clump already holds. Deleting an alias frees the alias
// alone.

#include "tgbin/zokxchunkobject.h"

class zokxObjectTable;

class zokxObjectAlias : public zokxChunkObject {
 public:
  // Filed in `table` (when given) under the chunk entry's name and type.
  zokxObjectAlias(zokxChunkMapEntry* chunkEntry, void* target, zokxObjectTable* table);

  // 1: the object a lookup wants is the target.
  int Query() const override { return 1; }

  void* target = nullptr;  // not owned
};
