// Blend shapes of a model: the run-time object of a morph-model chunk. It
// keeps one weight and one target id (the bridge's key of the target's
// vertex buffer) per morph target and, as the model's deformer, hands the
// active targets to the model's morph draw.
#pragma once

#include <cstdint>

#include "model/zokxmodel.h"
#include "model/zokxmorph.h"

class zokxChunkMorphModel;
class zokxObjectTable;

class zokxMorphModel : public zokxMorphBase, public zokxModelDeformer {
 public:
  // Most targets one Fill takes, whatever capacity it is asked for.
  static constexpr uint32_t kMaxFill = 32;

  // A morph model of `chunk` (none: no targets), attached as the deformer
  // of the model the chunk names when `table` links it, and filed in
  // `table` (when given).
  static zokxMorphModel* Create(const zokxChunkMorphModel* chunk, zokxObjectTable* table);
  // Does not detach itself: the model's owner detaches first.
  ~zokxMorphModel() override;

  // Walks the weights in target order and takes each target above 0, at
  // most `capacity` (and kMaxFill): the k-th taken target's id goes to
  // targetIds[k] and its weight to weights[k + 1]; weights[0] gets 1 minus
  // the sum of the taken weights. Returns the number taken; `weights` must
  // hold capacity + 1 entries.
  uint32_t Fill(float* weights, int32_t* targetIds, uint32_t capacity) override;

  int32_t GetTargetId(uint32_t i) const { return i < count ? targetIds[i] : 0; }

 private:
  zokxMorphModel(const zokxChunkMorphModel* chunk, zokxObjectTable* table);

  int32_t* targetIds = nullptr;
};
