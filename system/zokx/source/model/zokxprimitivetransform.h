// CPU transforms of primitive batches: a transform orders a batch's
// primitives by the depth of their origins under a sort matrix and writes
// every primitive's vertices, moved by the primitive's matrix and tinted by
// its colour, into the output in that order. One kind per vertex layout
// (zokxprimitivetransformp32n32c1uv1onppu.h, zokxprimitivetransformp32c1uv1onppu.h).
#pragma once

#include <cstdint>

#include "math/zokxmatrix.h"
#include "std/zokxstlallocator.h"

class zokxPrimitiveSource;

// value rounded up to a multiple of `alignment`, a power of two.
constexpr uint64_t zokxAlignUp(uint64_t alignment, uint64_t value) {
  return value + ((alignment - 1) & (0 - (value & (alignment - 1))));
}

class zokxPrimitiveTransform : public zokxStlAllocator {
 public:
  ~zokxPrimitiveTransform() override = default;

  // The transform of a batch's vertex layout code: 0 with normals, 2
  // without; null for every other layout.
  static zokxPrimitiveTransform* Create(uint32_t layout);

  // Writes every primitive of `batch` into `output` (laid out with the
  // batch's stride): primitive i's vertices start at the sum of the vertex
  // bytes of the primitives before it in depth order, where depth is the z
  // of the translation of (sortMatrix x primitive matrix), largest first
  // when `descending` and smallest first otherwise; equal depths keep
  // primitive order. Returns false and writes nothing when the current
  // heap cannot hold the two temporary tables.
  virtual bool Transform(void* output, const zokxPrimitiveSource* batch, const zokxMatrix44& sortMatrix,
                         bool descending) = 0;
  // Always ready: the batch asks before it draws.
  virtual bool IsReady() const { return true; }

 protected:
  // The shared work; `withNormal` selects the vertex layout: position (0),
  // normal (16), colour (32), uv (48) with, else position (0), colour (16),
  // uv (32) without.
  static bool Run(void* output, const zokxPrimitiveSource* batch, const zokxMatrix44& sortMatrix, bool descending,
                  bool withNormal);
};
