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

// Writes `count` vertices: position through M (rows m[0..11]), normal
// through N (rows n[0..8], with normals only), colour times c, uv copied.
// `colour` is the float index of the colour; the uv follows it. The
// matrices are locals, so stores to the output cannot alias them.
template <bool kNormal>
void WriteVertices(const uint8_t* in, uint8_t* out, uint32_t count, uint64_t stride, const float (&m)[12],
                   const float (&n)[9], const float (&c)[4], uint32_t colour) {
  for (uint32_t v = 0; v < count; ++v, in += stride, out += stride) {
    const float* __restrict i = reinterpret_cast<const float*>(in);
    float* __restrict o = reinterpret_cast<float*>(out);
    const float x = i[0], y = i[1], z = i[2];
    o[0] = m[0] * x + m[1] * y + m[2] * z + m[3];
    o[1] = m[4] * x + m[5] * y + m[6] * z + m[7];
    o[2] = m[8] * x + m[9] * y + m[10] * z + m[11];
    if constexpr (kNormal) {
      const float a = i[4], b = i[5], d = i[6];
      o[4] = n[0] * a + n[1] * b + n[2] * d;
      o[5] = n[3] * a + n[4] * b + n[5] * d;
      o[6] = n[6] * a + n[7] * b + n[8] * d;
    }
    for (int k = 0; k < 4; ++k) o[colour + k] = i[colour + k] * c[k];
    o[colour + 4] = i[colour + 4];
    o[colour + 5] = i[colour + 5];
  }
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
    std::stable_sort(records, records + count,
                     [](const DepthRecord& a, const DepthRecord& b) { return a.key > b.key; });
  else
    std::stable_sort(records, records + count,
                     [](const DepthRecord& a, const DepthRecord& b) { return a.key < b.key; });
  uint64_t running = 0;
  for (uint32_t k = 0; k < count; ++k) {
    offsets[records[k].primitive] = running;
    running += stride * records[k].vertexCount;
  }
  zokxDelete(records);

  auto* base = static_cast<uint8_t*>(output);
  for (uint32_t i = 0; i < count; ++i) {
    const zokxMatrix44& matrix = *batch->GetMatrix(i);
    float m[12], n[9] = {}, c[4];
    for (int r = 0; r < 3; ++r)
      for (int k = 0; k < 4; ++k) m[r * 4 + k] = matrix.m[r][k];
    if (withNormal) {
      zokxMatrix44 normal;
      zokxMatrix44::NormalMatrix(matrix, normal);
      for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 3; ++k) n[r * 3 + k] = normal.m[r][k];
    }
    const float* colour = batch->GetColour(i);
    for (int k = 0; k < 4; ++k) c[k] = colour[k];
    const uint32_t vertices = *batch->GetVertexCount(i);
    if (withNormal)
      WriteVertices<true>(batch->GetVertexData(i), base + offsets[i], vertices, stride, m, n, c, 8);
    else
      WriteVertices<false>(batch->GetVertexData(i), base + offsets[i], vertices, stride, m, n, c, 4);
  }
  zokxDelete(offsets);
  return true;
}
