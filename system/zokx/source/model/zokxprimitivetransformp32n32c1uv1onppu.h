// The CPU transform of batches whose vertices carry a position, a normal,
// one colour and one uv set (64 bytes): positions move by the primitive's
// matrix, normals by its inverse transpose (not renormalised), colours are
// multiplied by the primitive's colour.
#pragma once

#include "model/zokxprimitivetransform.h"

class zokxPrimitiveTransformP32N32C1UV1OnPPU : public zokxPrimitiveTransform {
 public:
  bool Transform(void* output, const zokxPrimitiveSource* batch, const zokxMatrix44& sortMatrix,
                 bool descending) override;
};
