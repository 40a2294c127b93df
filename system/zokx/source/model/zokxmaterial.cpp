#include "model/zokxmaterial.h"

#include <cstring>

#include "model/zokxchunkmaterial.h"

zokxMaterial::zokxMaterial(const zokxChunkMaterial* c, zokxObjectTable*)
    : chunk(c), opacity(c->opacity), materialValue(c->materialValue), paramC(c->paramC), paramD(c->paramD) {
  entry = c->entry;
  std::memcpy(uvOffsets, c->uvOffsets, sizeof uvOffsets);
  std::memcpy(uvScales, c->uvScales, sizeof uvScales);
  std::memcpy(paramPair, c->paramPair, sizeof paramPair);
}
