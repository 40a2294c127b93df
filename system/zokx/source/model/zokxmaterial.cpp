#include "model/zokxmaterial.h"

#include <cfloat>
#include <cmath>
#include <cstring>

#include "model/zokxchunkmaterial.h"
#include "texture/zokxtexture.h"
#include "tgbin/zokxobjecttable.h"
#include "tgbin/zokxtgbindocument.h"

zokxMaterial::zokxMaterial(const zokxChunkMaterial* c, zokxObjectTable* table) : chunk(c), owner(table) {
  entry = c->entry;
  if (table != nullptr) table->Add(this);
  Reset();
}

void zokxMaterial::Reset() {
  std::memcpy(values, chunk->uvOffsets, sizeof chunk->uvOffsets);
  std::memcpy(values + 8, chunk->uvScales, sizeof chunk->uvScales);
  value16 = chunk->paramPair[0];
  value17 = chunk->paramPair[1];
  alternate = chunk->paramC;
  std::memcpy(&wordA, &chunk->materialValue, 4);
  std::memcpy(&wordB, &chunk->paramD, 4);
  outline = chunk->opacity * 255.0f;
}

void zokxMaterial::CopyValues(const zokxMaterial& s) {
  std::memcpy(values, s.values, sizeof values);
  value16 = s.value16;
  value17 = s.value17;
  alternate = s.alternate;
  wordA = s.wordA;
  wordB = s.wordB;
  outline = s.outline;
}

float zokxMaterial::Scroll(float speed, uint32_t counter) {
  if (std::fabs(speed) < FLT_EPSILON) return 0.0f;
  const float t = float(counter) * 0.1f / 3000.0f;
  const float p = t * speed;
  return p - std::trunc(p);
}

zokxChunkMapEntry* zokxMaterial::GetTextureChunk(uint32_t k, uint32_t index) const {
  if (k >= chunk->groupTotal || k >= chunk->groupCount) return nullptr;
  const zokxMaterialTextureGroup& g = chunk->textureGroups[k];
  if (g.entries == nullptr || index >= g.entryCount || g.entries[index] == nullptr) return nullptr;
  if (g.entries[index]->GetType() != &zokxChunkTypeTexture) return nullptr;
  return g.entries[index];
}

zokxChunkTexture* zokxMaterial::GetTexture(uint32_t k, uint32_t index) const {
  zokxChunkMapEntry* e = GetTextureChunk(k, index);
  return e != nullptr ? static_cast<zokxChunkTexture*>(e->GetChunk()) : nullptr;
}
