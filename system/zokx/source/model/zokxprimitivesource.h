// The two interfaces between a primitive batch and what deforms or
// transforms its vertices. A primitive source is the batch as its CPU
// transforms and its morph read it: the description template's values and
// per primitive its vertex count, matrix, colour and source vertices. A
// primitive deformer writes a batch's vertices in place of the plain copy
// (the morph primitive is one).
#pragma once

#include <cstdint>

#include "math/zokxmatrix.h"

class zokxPrimitiveSource {
 public:
  virtual ~zokxPrimitiveSource() = default;
  // The template's first word: the primitive kind (0 strip, 1 list).
  virtual uint32_t GetPrimitiveKind() const = 0;
  // The template's vertex layout code (the bridge's polygon layouts).
  virtual uint32_t GetLayout() const = 0;
  // Bytes per vertex, the same in the source and the output.
  virtual uint32_t GetStride() const = 0;
  virtual uint32_t GetPrimitiveCount() const = 0;
  // Per primitive i (below the count): its vertex count, its matrix, its
  // colour (four floats) and its source vertices.
  virtual const uint32_t* GetVertexCount(uint32_t i) const = 0;
  virtual const zokxMatrix44* GetMatrix(uint32_t i) const = 0;
  virtual const float* GetColour(uint32_t i) const = 0;
  virtual const uint8_t* GetVertexData(uint32_t i) const = 0;
};

class zokxPrimitiveDeformer {
 public:
  virtual ~zokxPrimitiveDeformer() = default;
  // Writes every vertex of the source's primitives to `destination` (laid
  // out as the source's vertices).
  virtual void Morph(void* destination, const zokxPrimitiveSource* source) = 0;
  // False while the deformer cannot write; the batch then draws nothing.
  virtual bool IsReady() const = 0;
  // The deformed object is going away: forget it (the deformer must not
  // reach back into it afterwards).
  virtual void ReleaseSource() = 0;
};
