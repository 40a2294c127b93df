#include "model/zokxprimitivetransform.h"

#include <algorithm>
#include <cstring>

#include "memory/zokxmemory.h"
#include "model/zokxprimitivesource.h"
#include "model/zokxprimitivetransformp32c1uv1onppu.h"
#include "model/zokxprimitivetransformp32n32c1uv1onppu.h"

namespace {
struct DepthRecord {
  float key;
  uint32_t primitive;
  uint32_t vertexCount;
};

// Position and normal through M and N, colour times C, uv copied; `colour`
// is the byte offset of the colour (the uv follows it).
inline void WriteVertex(const float* in, float* out, const zokxMatrix44& m, const zokxMatrix44* n, const float* c,
                        uint32_t colour) {
  const float x = in[0], y = in[1], z = in[2];
  out[0] = m.m[0][0] * x + m.m[0][1] * y + m.m[0][2] * z + m.m[0][3];
  out[1] = m.m[1][0] * x + m.m[1][1] * y + m.m[1][2] * z + m.m[1][3];
  out[2] = m.m[2][0] * x + m.m[2][1] * y + m.m[2][2] * z + m.m[2][3];
  if (n != nullptr) {
    const float a = in[4], b = in[5], d = in[6];
    out[4] = n->m[0][0] * a + n->m[0][1] * b + n->m[0][2] * d;
    out[5] = n->m[1][0] * a + n->m[1][1] * b + n->m[1][2] * d;
    out[6] = n->m[2][0] * a + n->m[2][1] * b + n->m[2][2] * d;
  }
  const uint32_t k = colour / 4;
  for (int i = 0; i < 4; ++i) out[k + i] = in[k + i] * c[i];
  out[k + 4] = in[k + 4];
  out[k + 5] = in[k + 5];
}
}  // namespace

zokxPrimitiveTransform* zokxPrimitiveTransform::Create(uint32_t layout) {
  if (layout == 0) return ZOKX_NEW zokxPrimitiveTransformP32N32C1UV1OnPPU();
  if (layout == 2) return ZOKX_NEW zokxPrimitiveTransformP32C1UV1OnPPU();
  return nullptr;
}

bool zokxPrimitiveTransform::Run(void* output, const zokxPrimitiveSource* batch, const zokxMatrix44& sortMatrix,
                                 bool descending, bool withNormal) {
  if (output == nullptr || batch == nullptr) return false;
  const uint32_t count = batch->GetPrimitiveCount();
  const uint64_t stride = batch->GetStride();
  if (count == 0) return true;
  auto* records =
      static_cast<DepthRecord*>(zokxMemAlloc(sizeof(DepthRecord) * count, kZokxAllocArray, __FILE__, __LINE__));
  auto* offsets = static_cast<uint64_t*>(zokxMemAlloc(sizeof(uint64_t) * count, kZokxAllocArray, __FILE__, __LINE__));
  if (records == nullptr || offsets == nullptr) {
    zokxDelete(records);
    zokxDelete(offsets);
    return false;
  }

  // The depth of each primitive's origin under the sort matrix.
  for (uint32_t i = 0; i < count; ++i) {
    const zokxMatrix44& m = *batch->GetMatrix(i);
    const float* s = sortMatrix.m[2];
    const float key = s[0] * m.m[0][3] + s[1] * m.m[1][3] + s[2] * m.m[2][3] + s[3] * m.m[3][3];
    records[i] = {key, i, *batch->GetVertexCount(i)};
  }
  if (descending)
    std::stable_sort(records, records + count, [](const DepthRecord& a, const DepthRecord& b) { return a.key > b.key; });
  else
    std::stable_sort(records, records + count, [](const DepthRecord& a, const DepthRecord& b) { return a.key < b.key; });
  uint64_t running = 0;
  for (uint32_t k = 0; k < count; ++k) {
    offsets[records[k].primitive] = running;
    running += stride * records[k].vertexCount;
  }
  zokxDelete(records);

  const uint32_t colour = withNormal ? 32 : 16;
  auto* base = static_cast<uint8_t*>(output);
  for (uint32_t i = 0; i < count; ++i) {
    const zokxMatrix44& m = *batch->GetMatrix(i);
    zokxMatrix44 normal;
    if (withNormal) zokxMatrix44::NormalMatrix(m, normal);
    const float* c = batch->GetColour(i);
    const uint8_t* in = batch->GetVertexData(i);
    uint8_t* out = base + offsets[i];
    const uint32_t n = *batch->GetVertexCount(i);
    for (uint32_t v = 0; v < n; ++v) {
      WriteVertex(reinterpret_cast<const float*>(in), reinterpret_cast<float*>(out), m, withNormal ? &normal : nullptr,
                  c, colour);
      in += stride;
      out += stride;
    }
  }
  zokxDelete(offsets);
  return true;
}
