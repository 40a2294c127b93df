// The weights interface of the two morph objects (zokxMorphModel,
// zokxMorphPrimitive): one weight per morph target, written by animation
// controllers every frame and read by the object's deformer when the
// deformed object draws.
#pragma once

#include <cstdint>

#include "tgbin/zokxchunkobject.h"

class zokxChunkMorph;

class zokxMorphBase : public zokxChunkObject {
 public:
  ~zokxMorphBase() override;

  // The morph object behind an object-table entry: null unless the object
  // was built from a morph chunk (model or primitive form).
  static zokxMorphBase* FromObject(zokxChunkObject* object);

  // Stores weight `index` and returns true when the index is below the
  // target count; otherwise stores nothing and returns false.
  virtual bool SetWeight(uint32_t index, float value);
  // SetWeight for each of `count` values in order (value i to weight i);
  // values past the target count are ignored.
  void SetWeights(uint32_t count, const float* values);

  uint32_t GetTargetCount() const { return count; }
  float GetWeight(uint32_t i) const { return i < count ? weights[i] : 0.0f; }

  const zokxChunkMorph* chunk = nullptr;

 protected:
  // Weights from the chunk's initial values (0 past the ones it has); no
  // targets when the weights cannot be allocated.
  explicit zokxMorphBase(const zokxChunkMorph* chunk);

  uint32_t count = 0;
  float* weights = nullptr;
};
