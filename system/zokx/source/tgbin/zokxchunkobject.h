// Base of the run-time objects built for chunks (coord nodes, models,
// lights, cameras, materials): the map entry of the chunk the object was
// built from and an optional bound entry whose name overrides the first
// one's. Object tables file their objects under these entries and delete
// them through the virtual destructor.
#pragma once

#include "std/zokxstlallocator.h"

class zokxChunkMapEntry;

class zokxChunkObject : public zokxStlAllocator {
 public:
  ~zokxChunkObject() override = default;

  // 0 for an ordinary object; an alias answers 1 (its target is the object
  // the caller wants).
  virtual int Query() const { return 0; }

  zokxChunkMapEntry* entry = nullptr;       // the chunk the object was built from
  zokxChunkMapEntry* boundEntry = nullptr;  // when set, its name is the object's name
};
