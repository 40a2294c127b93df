#include "model/zokxmodelprimitive.h"

#include <cstring>

#include "memory/zokxmemory.h"
#include "model/zokxchunkmaterial.h"
#include "model/zokxchunkmodel.h"
#include "model/zokxmodel.h"
#include "tgbin/zokxtgbindocument.h"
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
  Release();
  zokxDelete(indices);
}

namespace {
// The first texture of the material's first entry, null when none.
const zokxChunkTexture* FirstTexture(const zokxChunkMaterial* m) {
  if (m->groupTotal == 0 || m->groupCount == 0) return nullptr;
  const zokxMaterialTextureGroup& group = m->textureGroups[0];
  if (group.entryCount == 0 || group.entries == nullptr || group.entries[0] == nullptr) return nullptr;
  zokxChunkMapEntry* e = group.entries[0];
  if (e->GetType() != &zokxChunkTypeTexture) return nullptr;
  return static_cast<const zokxChunkTexture*>(e->GetChunk());
}
}  // namespace

void zokxModelPrimitive::Setup(uint16_t count, int32_t idxCount, zokxChunkModel* templ, uint32_t primitiveType,
                               uint32_t kind) {
  desc = zorxPolygonDesc();
  desc.flags = kBaseRenderState;
  desc.texture = kCelshadeTextureId;
  desc.kind = primitiveType;
  desc.layout = kind;
  // A second Setup without Release replaces the vertex array.
  zokxPrimitiveVertices::Free(&vertexArray);
  zokxPrimitiveVertices::Allocate(&vertexArray, kind, count);
  vertexCount = vertexArray.data != nullptr ? count : 0;
  valueX = 0.75f;
  alpha = 1.0f;
  if (idxCount != kKeepIndices) {
    zokxDelete(indices);
    indices = nullptr;
    indexCount = 0;
    if (idxCount > 0) {
      indices = static_cast<uint16_t*>(zokxMemAlloc(size_t(idxCount) * 2, kZokxAllocArray, __FILE__, __LINE__));
      if (indices != nullptr) {
        std::memset(indices, 0, size_t(idxCount) * 2);
        indexCount = uint32_t(idxCount);
      }
    }
  }
  if (templateChunk == nullptr && templ != nullptr) ApplyTemplate(templ);
  ready = true;
}

void zokxModelPrimitive::ApplyTemplate(zokxChunkModel* templ) {
  templateChunk = templ;
  templateModel = static_cast<zokxModel*>(templ->CreateInstance(nullptr));
  if (templ->groups.empty() || templ->groups[0].meshes.empty()) return;
  const zokxChunkMaterial* m = templ->groups[0].GetMaterialChunk(0);
  if (m == nullptr) return;
  uint32_t bits = (desc.flags | m->blendValue) & ~0xC0u;
  bits |= (m->renderValue & 0x0002) ? kZorxPolygonDepthAlways : kZorxPolygonNoDepthWrite;
  if (m->cullCode == 0) bits |= 0x20;
  if (m->cullCode == 2) bits |= 0x10;
  desc.flags = bits;
  if (const zokxChunkTexture* t = FirstTexture(m)) desc.texture = t->GetId();
  desc.textureLevel = 0.0f;
}

void zokxModelPrimitive::Release() {
  if (!ready) return;
  zokxPrimitiveVertices::Free(&vertexArray);
  vertexCount = 0;
  if (templateModel != nullptr) zokxDestroy(templateModel);
  templateModel = nullptr;
  templateChunk = nullptr;
  ready = false;
}

void zokxModelPrimitive::SetTexture(const zokxChunkTexture* texture) {
  if (texture) desc.texture = texture->GetId();
}
