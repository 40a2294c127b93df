#include "model/zokxmodelprimitivebatch.h"

#include <algorithm>

#include "model/zokxchunkgeometry.h"
#include "model/zokxclump.h"
#include "model/zokxtransformnode.h"
#include "tgbin/zokxobjecttable.h"

namespace {
float VisibilityChain(const zokxTransformNode* n) {
  float a = 1.0f;
  for (; n != nullptr; n = n->parent) a *= n->value;
  return a;
}
}  // namespace

zokxModelPrimitiveBatch::zokxModelPrimitiveBatch(const zokxChunkModelPrimitiveBatch* c, zokxObjectTable* owner)
    : chunk(c),
      valueA(c->batchValueA),
      valueB(c->batchValueB),
      byteA(static_cast<uint8_t>(c->batchByteA)),
      primitiveValue(c->primitiveValue),
      vertexFormat(c->vertexFormat),
      stride(c->stride),
      vertexCount(c->vertexCount),
      vertices(c->vertices) {
  entry = c->entry;
  if (owner) {
    clump = owner->Find(c->clumpEntry);
    material = owner->Find(c->materialEntry);
  }
  // A clump that does not resolve leaves the primitives without nodes: they
  // draw with identity matrices and node alpha 1.
  const zokxClump* clumpObject = dynamic_cast<const zokxClump*>(static_cast<zokxChunkObject*>(clump));
  // The vertex counts come from the chunk; the list ends before the first
  // primitive that would run past the vertex chunk's vertices, so neither
  // the transform nor the copy reads beyond them.
  const uint32_t available = vertices != nullptr ? vertexCount : 0;
  const uint32_t count = std::min<uint32_t>(c->subBatchCount, kMaxPrimitives);
  primitives.reserve(count);
  for (uint32_t i = 0; i < count; ++i) {
    const uint32_t n = c->GetSubBatchVertexCount(i);
    if (uint64_t(totalVertexCount) + n > available) break;
    Primitive p;
    p.node = clumpObject != nullptr ? clumpObject->GetCoordNode(c->GetSubBatchIndex(i)) : nullptr;
    p.colour[3] = VisibilityChain(p.node) * batchAlpha;
    p.vertexCount = n;
    p.vertices = vertices + uint64_t(totalVertexCount) * stride;
    primitives.push_back(p);
    totalVertexCount += n;
  }
  if (owner) owner->Add(this);
}

bool zokxModelPrimitiveBatch::AttachDeformer(zokxMorphBase* source) {
  if (primitives.size() != 1 || morphSource != nullptr) return false;
  morphSource = source;
  return true;
}

bool zokxModelPrimitiveBatch::DetachDeformer(zokxMorphBase* source) {
  if (source != morphSource) return false;
  morphSource = nullptr;
  return true;
}

zokxBatchOpacity zokxModelPrimitiveBatch::ResolveOpacity(uint32_t bits, uint16_t batchFlags, float d) {
  zokxBatchOpacity r;
  if (bits & 0xF) {
    r.translucent = true;
    r.bits = bits & ~0xC00u;
    r.sortValue = 0.5f;
  } else if (d < 1.0f) {
    r.translucent = true;
    if (batchFlags & kBatchAltBlend)
      r.bits = (((bits & ~0x4001u) | 1u | 0xB000u) & ~0xC00u);
    else
      r.bits = (bits & ~0xC01u) | 1u;
    r.sortValue = d;
  } else {
    r.bits = (bits & ~0x400u) | 0x800u;
    r.sortValue = d;
  }
  return r;
}
