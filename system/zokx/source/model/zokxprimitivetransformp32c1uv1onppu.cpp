#include "model/zokxprimitivetransformp32c1uv1onppu.h"

bool zokxPrimitiveTransformP32C1UV1OnPPU::Transform(void* output, const zokxPrimitiveSource* batch,
                                                    const zokxMatrix44& sortMatrix, bool descending) {
  return Run(output, batch, sortMatrix, descending, false);
}
