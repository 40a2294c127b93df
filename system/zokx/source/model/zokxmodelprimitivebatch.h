// The run-time object of a primitive batch chunk: up to 256 small
// primitives (runs of vertices of the chunk's vertex chunk, each attached
// to one coord node of the batch's clump) drawn as one polygon. It keeps
// the clump and material objects it belongs to (looked up in the owner's
// object table), the chunk's values and the per-primitive node, colour,
// matrix, vertex count and vertex data.
#pragma once

#include <cstdint>

#include "math/zokxmatrix.h"
#include "std/zokxvector.h"
#include "tgbin/zokxchunkobject.h"

class zokxChunkModelPrimitiveBatch;
class zokxMorphBase;
class zokxObjectTable;
class zokxTransformNode;

// The render state of a batch draw for its effective alpha.
struct zokxBatchOpacity {
  uint32_t bits = 0;
  bool translucent = false;
  float sortValue = 0.0f;  // the alpha the draw's layer is chosen for
};

class zokxModelPrimitiveBatch : public zokxChunkObject {
 public:
  static constexpr uint32_t kMaxPrimitives = 256;
  // Batch flag: translucent draws use the alternative blend set-up.
  static constexpr uint16_t kBatchAltBlend = 0x0040;

  // One primitive: its node (null when the clump does not resolve), its
  // colour (alpha: node visibility chain x batch alpha), its matrix and the
  // run of vertices it draws.
  struct Primitive {
    zokxTransformNode* node = nullptr;
    float colour[4] = {1, 1, 1, 1};
    zokxMatrix44 matrix;
    uint32_t vertexCount = 0;
    const uint8_t* vertices = nullptr;
  };

  zokxModelPrimitiveBatch(const zokxChunkModelPrimitiveBatch* chunk, zokxObjectTable* owner);
  ~zokxModelPrimitiveBatch() override = default;

  // Stores the morph source and returns true only when the batch has
  // exactly one primitive and none is attached.
  bool AttachDeformer(zokxMorphBase* source);
  // Clears it and returns true only when `source` is the attached one.
  bool DetachDeformer(zokxMorphBase* source);
  // The node of primitive i, null when none or out of range.
  zokxTransformNode* GetNode(uint32_t i) const { return i < primitives.size() ? primitives[i].node : nullptr; }
  uint32_t GetPrimitiveCount() const { return static_cast<uint32_t>(primitives.size()); }

  // The render-state bits and sort value of a draw at effective alpha `d`
  // (at most 1): template bits with a blend code draw translucent at sort
  // value 0.5; below alpha 1 the batch turns translucent (with the
  // alternative blend under kBatchAltBlend); else it draws opaque.
  static zokxBatchOpacity ResolveOpacity(uint32_t templateBits, uint16_t batchFlags, float d);

  const zokxChunkModelPrimitiveBatch* chunk;
  void* clump = nullptr;     // object of the clump entry in the owner, or null
  void* material = nullptr;  // object of the material entry in the owner, or null
  uint16_t valueA = 0;
  uint16_t valueB = 0;
  uint8_t byteA = 0;
  uint32_t primitiveValue = 0;
  uint32_t vertexFormat = 0;
  uint32_t stride = 0;
  uint32_t vertexCount = 0;
  const uint8_t* vertices = nullptr;  // the vertex chunk's, not owned
  float batchAlpha = 1.0f;
  zokxMorphBase* morphSource = nullptr;  // not owned
  zokxVector<Primitive> primitives;
  uint32_t totalVertexCount = 0;
};
