// Run-time objects of the two morph chunks: the morphed object and the
// weighted morph targets, each looked up in the owner's object table (null
// when the owner has none for an entry). Blending belongs to the model code.
#pragma once

#include <cstdint>

#include "tgbin/zokxchunkobject.h"

class zokxChunkMorph;
class zokxChunkMorphModel;
class zokxChunkMorphPrimitive;
class zokxObjectTable;

class zokxMorphBase : public zokxChunkObject {
 public:
  ~zokxMorphBase() override;

  void* GetTarget(uint32_t i) const { return i < count ? targets[i] : nullptr; }
  float GetWeight(uint32_t i) const { return i < count ? weights[i] : 0.0f; }

  const zokxChunkMorph* chunk;
  void* morphed = nullptr;  // object of the chunk's target entry
  uint32_t count = 0;
  void** targets = nullptr;
  float* weights = nullptr;

 protected:
  zokxMorphBase(const zokxChunkMorph* chunk, zokxObjectTable* owner);
};

class zokxMorphPrimitive : public zokxMorphBase {
 public:
  zokxMorphPrimitive(const zokxChunkMorphPrimitive* chunk, zokxObjectTable* owner);
  uint32_t value = 0;
};

class zokxMorphModel : public zokxMorphBase {
 public:
  zokxMorphModel(const zokxChunkMorphModel* chunk, zokxObjectTable* owner);
};
