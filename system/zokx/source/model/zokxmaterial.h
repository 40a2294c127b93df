// The run-time material built from a material chunk: base values, four
// texture-coordinate transforms and the optional parameters. Model drawing
// reads it; the texture groups stay on the chunk.
#pragma once

#include <cstdint>

#include "tgbin/zokxchunkobject.h"

class zokxChunkMaterial;
class zokxObjectTable;

class zokxMaterial : public zokxChunkObject {
 public:
  zokxMaterial(const zokxChunkMaterial* chunk, zokxObjectTable* owner);
  ~zokxMaterial() override = default;

  const zokxChunkMaterial* chunk;
  float opacity;
  float materialValue;
  float uvOffsets[4][2];
  float uvScales[4][2];
  float paramPair[2];
  float paramC;
  float paramD;
};
