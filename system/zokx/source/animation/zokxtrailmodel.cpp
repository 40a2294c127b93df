#include "animation/zokxtrailmodel.h"

#include <cstring>

#include "model/zokxchunkmaterial.h"
#include "model/zokxmaterial.h"

zokxTrailModel::zokxTrailModel(const zokxChunkBillboard* c) : zokxBillboard(c, nullptr) {
  for (uint32_t i = 0; i < materialObjects.size(); ++i) {
    const zokxMaterial* m = materialObjects[i];
    if (m == nullptr || m->chunk == nullptr || i >= m->chunk->groupTotal || i >= m->chunk->groupCount) continue;
    texture = m->GetTexture(i, 0);
    textureChunk = m->GetTextureChunk(i, 0);
  }
}

void zokxTrailModel::GetMaterialValues(zokxTrailMaterialValues* out) const {
  std::memcpy(out->pairA, Current(kPairA), 8);
  std::memcpy(out->pairB, Current(kPairB), 8);
  std::memcpy(out->pairC, Current(kPairC), 8);
  std::memcpy(out->pairD, Current(kPairD), 8);
  out->wordA = Current(kWordA)[0];
}
