#include "model/zokxmodelprimitive.h"

#include <cstring>

#include "memory/zokxmemory.h"
#include "texture/zokxtexture.h"

namespace {
struct Layout {
  uint32_t stride;
  int32_t normal, color, texCoord;  // byte offsets, -1 when absent
};
constexpr Layout kLayouts[4] = {{64, 16, 32, 48}, {48, 16, -1, 32}, {48, -1, 16, 32}, {32, -1, -1, 16}};

// Address of an attribute, or null when the kind lacks it or the vertex is
// outside the array.
float* At(zokxPrimitiveVertices* v, uint32_t kind, uint32_t index, int32_t offset) {
  index &= 0xFFFF;
  if (kind > 3 || offset < 0 || !v->data || index >= v->count) return nullptr;
  return reinterpret_cast<float*>(v->data + size_t(index) * kLayouts[kind].stride + offset);
}
}  // namespace

uint32_t zokxPrimitiveVertices::Stride(uint32_t kind) { return kind < 4 ? kLayouts[kind].stride : 0; }

void zokxPrimitiveVertices::Allocate(zokxPrimitiveVertices* v, uint32_t kind, uint32_t count) {
  if (kind > 3) return;
  const size_t bytes = size_t(count) * kLayouts[kind].stride;
  v->data = static_cast<uint8_t*>(zokxAllocAligned(bytes ? bytes : 16, 16, kZokxAllocRaw, __FILE__, __LINE__));
  if (!v->data) return;
  std::memset(v->data, 0, bytes);
  v->count = count;
  for (uint32_t i = 0; i < count; ++i) SetColor(v, kind, i, 1.0f, 1.0f, 1.0f, 1.0f);
}

void zokxPrimitiveVertices::Free(zokxPrimitiveVertices* v) {
  zokxDeleteAligned(v->data);
  v->data = nullptr;
  v->count = 0;
}

void zokxPrimitiveVertices::SetPosition(zokxPrimitiveVertices* v, uint32_t kind, uint32_t index, const zokxVector3& p) {
  if (float* f = At(v, kind, index, 0)) {
    f[0] = p.x;
    f[1] = p.y;
    f[2] = p.z;
  }
}

void zokxPrimitiveVertices::SetNormal(zokxPrimitiveVertices* v, uint32_t kind, uint32_t index, const zokxVector3& n) {
  if (float* f = At(v, kind, index, kind < 4 ? kLayouts[kind].normal : -1)) {
    f[0] = n.x;
    f[1] = n.y;
    f[2] = n.z;
  }
}

void zokxPrimitiveVertices::SetColor(zokxPrimitiveVertices* v, uint32_t kind, uint32_t index, float r, float g, float b,
                                     float a) {
  if (float* f = At(v, kind, index, kind < 4 ? kLayouts[kind].color : -1)) {
    f[0] = r;
    f[1] = g;
    f[2] = b;
    f[3] = a;
  }
}

void zokxPrimitiveVertices::SetTexCoord(zokxPrimitiveVertices* v, uint32_t kind, uint32_t index, float u, float vv) {
  if (float* f = At(v, kind, index, kind < 4 ? kLayouts[kind].texCoord : -1)) {
    f[0] = u;
    f[1] = vv;
  }
}

zokxModelPrimitive::~zokxModelPrimitive() {
  zokxPrimitiveVertices::Free(&vertexArray);
  zokxDelete(indices);
}

void zokxModelPrimitive::Create(uint16_t vertexCount, uint16_t idxCount, zokxChunk*, uint32_t v, uint32_t kind) {
  vertexKind = kind;
  textureId = kCelshadeTextureId;
  value = v;
  zokxPrimitiveVertices::Allocate(&vertexArray, kind, vertexCount);
  if (idxCount != kNoIndices) {
    indices =
        static_cast<uint16_t*>(zokxMemAlloc(size_t(idxCount ? idxCount : 1) * 2, kZokxAllocArray, __FILE__, __LINE__));
    indexCount = idxCount;
  }
  ready = true;
}

void zokxModelPrimitive::SetTexture(const zokxChunkTexture* texture) {
  if (texture) textureId = texture->GetId();
}
