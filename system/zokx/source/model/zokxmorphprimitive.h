// Blend shapes of a one-primitive batch, on the processor: the run-time
// object of a morph-primitive chunk. It keeps one weight per morph target
// and the target vertex chunks; attached as the batch's deformer it writes
// the batch's vertices each frame as the base blended towards the targets
// with a weight above 0 (at most four).
#pragma once

#include <cstdint>

#include "model/zokxmorph.h"
#include "model/zokxprimitivesource.h"

class zokxChunkMorphPrimitive;
class zokxChunkPrimitiveVertex;
class zokxModelPrimitiveBatch;
class zokxObjectTable;

// The CPU morph of the position-normal-colour-uv layout (vertices of
// sixteen floats: position 0-2, normal 4-6, colour 8-11, uv 12-13).
class zokxPrimitiveMorphP32N32C1UV1 {
 public:
  static constexpr uint32_t kMaxTargets = 4;
  static constexpr uint32_t kFloatsPerVertex = 16;

  // For every vertex of the base's first primitive: the base's position,
  // normal, colour and uv go to the destination vertex, then position +=
  // sum over j < n of weights[j] x (targets[j]'s position - base position);
  // target j advances one vertex with the base. Nothing when n exceeds
  // kMaxTargets. Floats 3, 7, 14 and 15 of a destination vertex are not
  // written.
  void Blend(float* destination, const zokxPrimitiveSource* base, const float* const* targets, const float* weights,
             uint32_t n) const;
  bool IsReady() const { return true; }
};

class zokxMorphPrimitive : public zokxMorphBase, public zokxPrimitiveDeformer {
 public:
  // Morph flag: the chunk asks for the CPU morph.
  static constexpr uint32_t kFlagCpuMorph = 1;

  // A morph primitive of `chunk` (none: no targets), attached as the
  // deformer of the batch the chunk names (found in `table` directly or
  // through a link; a batch of more than one primitive refuses it), and
  // filed in `table` (when given).
  static zokxMorphPrimitive* Create(const zokxChunkMorphPrimitive* chunk, zokxObjectTable* table);
  // Detaches from its batch and deletes the CPU morph.
  ~zokxMorphPrimitive() override;

  // Collects the targets with a weight above 0 in target order, at most
  // four, leaving out targets without vertex data or with fewer vertices
  // (or another stride) than the base, and blends them into
  // `destination`. Nothing without a CPU morph.
  void Morph(void* destination, const zokxPrimitiveSource* source) override;
  // The CPU morph's answer; false without one.
  bool IsReady() const override { return cpuMorph != nullptr && cpuMorph->IsReady(); }
  void ReleaseSource() override;

  // The vertex chunk of target i, null when it has none.
  const zokxChunkPrimitiveVertex* GetTarget(uint32_t i) const { return i < count ? targets[i] : nullptr; }
  zokxModelPrimitiveBatch* GetBatch() const { return batch; }
  bool HasCpuMorph() const { return cpuMorph != nullptr; }
  uint32_t GetFlags() const { return flags; }

  // The targets Morph would blend with the current weights: their count,
  // their indices in `indices` (room for four).
  uint32_t CollectTargets(uint32_t* indices, const zokxPrimitiveSource* source) const;

 private:
  zokxMorphPrimitive(const zokxChunkMorphPrimitive* chunk, zokxObjectTable* table);

  zokxPrimitiveMorphP32N32C1UV1* cpuMorph = nullptr;  // owned
  const zokxPrimitiveSource* source = nullptr;
  uint32_t flags = 0;
  const zokxChunkPrimitiveVertex** targets = nullptr;
  zokxModelPrimitiveBatch* batch = nullptr;
};
