// The CPU transform of batches whose vertices carry a position, one colour
// and one uv set (48 bytes): positions move by the primitive's matrix,
// colours are multiplied by the primitive's colour.
#pragma once

#include "model/zokxprimitivetransform.h"

class zokxPrimitiveTransformP32C1UV1OnPPU : public zokxPrimitiveTransform {
 public:
  bool Transform(void* output, const zokxPrimitiveSource* batch, const zokxMatrix44& sortMatrix,
                 bool descending) override;
};
