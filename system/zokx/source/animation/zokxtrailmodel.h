// The model a trail draws with: a billboard over the billboard chunk's
// model that also remembers one texture of its materials for the trail and
// reports the billboard's current material values.
#pragma once

#include <cstdint>

#include "animation/zokxchunkbillboard.h"

class zokxChunkMapEntry;
class zokxChunkTexture;

// The billboard's current values of its material tracks: pairs A and B
// drive material floats 0-1 and 8-9 (material vector A), pairs C and D
// floats 2-3 and 10-11 (material vector B); word A is kept as its bits.
struct zokxTrailMaterialValues {
  float pairA[2] = {0, 0};
  float pairB[2] = {0, 0};
  float pairC[2] = {0, 0};
  float pairD[2] = {0, 0};
  uint32_t wordA = 0;
};

class zokxTrailModel : public zokxBillboard {
 public:
  // A billboard of `chunk` (not null) in a table of its own. Then, for each
  // material object i of the model in order, when it is present and its
  // chunk has an entry i, texture and textureChunk become texture 0 of that
  // entry: the last such material wins, and a model without materials
  // keeps both null.
  explicit zokxTrailModel(const zokxChunkBillboard* chunk);
  ~zokxTrailModel() override = default;

  void GetMaterialValues(zokxTrailMaterialValues* out) const;

  // Not owned. The texture is null when its chunk did not load; the chunk's
  // name then still tells whether the trail uses pattern textures.
  zokxChunkTexture* texture = nullptr;
  zokxChunkMapEntry* textureChunk = nullptr;
};
