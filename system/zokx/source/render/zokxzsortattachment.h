// The depth-sort entry of a model group that names an attached chunk: a
// depth-sort handle (one entry per list of the manager) with the placement
// the attached object is drawn with, its sort value and the chunk's name.
#pragma once

#include <cstdint>

#include "effects/zokxzsortmanager.h"
#include "math/zokxmatrix.h"

class zokxChunk;

class zokxZSortAttachment : public zokxZSortHandle {
 public:
  // Identity matrices, value 256, the chunk and its name; entries made for
  // every list of the manager, not yet linked.
  explicit zokxZSortAttachment(zokxChunk* chunk);

  zokxMatrix44 matrices[2];
  float value = 256.0f;
  zokxChunk* chunk = nullptr;
  const char* name = "";
};
