#include "model/zokxmodelprimitivebatch.h"

#include <algorithm>

#include "memory/zokxmemory.h"
#include "model/zokxchunkgeometry.h"
#include "model/zokxchunkmaterial.h"
#include "model/zokxclump.h"
#include "model/zokxmaterial.h"
#include "model/zokxprimitivetransform.h"
#include "model/zokxtransformnode.h"
#include "texture/zokxtexture.h"
#include "tgbin/zokxobjectalias.h"
#include "tgbin/zokxobjecttable.h"
#include "tgbin/zokxtgbindocument.h"

namespace {
float VisibilityChain(const zokxTransformNode* n) {
  float a = 1.0f;
  for (; n != nullptr; n = n->parent) a *= n->value;
  return a;
}

// The texture id of the first texture of the material's first entry, -1
// when it has none.
int32_t FirstTextureId(const zokxChunkMaterial* m) {
  if (m == nullptr || m->groupTotal == 0 || m->groupCount == 0) return -1;
  const zokxMaterialTextureGroup& group = m->textureGroups[0];
  if (group.entryCount == 0 || group.entries == nullptr || group.entries[0] == nullptr) return -1;
  const zokxChunkMapEntry* e = group.entries[0];
  if (e->GetType() != &zokxChunkTypeTexture || e->GetChunk() == nullptr) return -1;
  return static_cast<int32_t>(static_cast<const zokxChunkTexture*>(e->GetChunk())->GetId());
}
}  // namespace

zokxModelPrimitiveBatch* zokxModelPrimitiveBatch::Create(const zokxChunkModelPrimitiveBatch* chunk,
                                                         zokxObjectTable* table) {
  return ZOKX_NEW zokxModelPrimitiveBatch(chunk, table);
}

zokxModelPrimitiveBatch::zokxModelPrimitiveBatch(const zokxChunkModelPrimitiveBatch* c, zokxObjectTable* table)
    : chunk(c), owner(table) {
  PushHeap();
  if (owner == nullptr) {
    owner = ZOKX_NEW zokxObjectTable();
    ownsTable = true;
  }
  if (c != nullptr) {
    entry = c->entry;
    batchFlags = c->batchFlags;
    drawFlags = c->drawFlags;
    drawValue = static_cast<uint8_t>(c->drawValue);
    if (c->clumpEntry != nullptr) {
      zokxChunkObject* found = owner->Find(&zokxChunkTypeClump, c->clumpEntry->GetNameKey());
      if (found != nullptr && found->Query() == 0) clump = static_cast<zokxClump*>(found);
    }
    templateDesc.kind = c->primitiveValue;
    templateDesc.layout = c->vertexFormat;
    templateDesc.flags = c->renderStateBits;
    templateDesc.shader = static_cast<int32_t>(c->shaderId);
    templateDesc.textureLevel = c->textureLevel;
    stride = c->stride;

    // The material: the table's, else one linked from the parent table,
    // else a new one in the table.
    zokxChunkMapEntry* me = c->materialEntry;
    if (me != nullptr && me->GetType() == &zokxChunkTypeMaterial) {
      zokxChunkObject* found = owner->Find(&zokxChunkTypeMaterial, me->GetNameKey());
      if (found == nullptr && owner->parent != nullptr) {
        zokxChunkObject* link = owner->parent->Find(&zokxChunkTypeMaterial, me->GetNameKey());
        if (link != nullptr && link->Query() == 1)
          found = static_cast<zokxChunkObject*>(static_cast<zokxObjectAlias*>(link)->target);
      }
      if (found == nullptr && me->GetChunk() != nullptr) {
        found = static_cast<zokxChunkObject*>(me->GetChunk()->CreateInstance(owner));
        // One the table did not take would have no owner.
        if (found != nullptr && !owner->Holds(found)) {
          zokxDestroy(found);
          found = nullptr;
        }
      }
      if (found != nullptr && found->Query() == 0) material = static_cast<zokxMaterial*>(found);
      textureId = FirstTextureId(static_cast<const zokxChunkMaterial*>(me->GetChunk()));
    }
    ResetDrawKind();

    // The vertex counts come from the chunk; the list ends before the first
    // primitive that would run past the vertex chunk's vertices, so neither
    // the transform nor the copy reads beyond them.
    const uint32_t available = c->vertices != nullptr ? c->vertexCount : 0;
    // A chunk whose sub-batch records could not be kept has no primitives.
    const bool records = c->subBatchIndices != nullptr && c->subBatchVertexCounts != nullptr;
    const uint32_t count = records ? std::min<uint32_t>(c->subBatchCount, kMaxPrimitives) : 0;
    primitives.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
      const uint32_t n = c->GetSubBatchVertexCount(i);
      if (uint64_t(totalVertexCount) + n > available) break;
      Primitive p;
      // A clump that does not resolve leaves the primitives without nodes:
      // they draw with identity matrices and node alpha 1.
      p.node = clump != nullptr ? clump->GetCoordNode(c->GetSubBatchIndex(i)) : nullptr;
      p.colour[3] = VisibilityChain(p.node) * batchAlpha;
      p.vertexCount = n;
      p.vertices = c->vertices + uint64_t(totalVertexCount) * stride;
      primitives.push_back(p);
      totalVertexCount += n;
    }
    if (primitives.size() > 1) transform = zokxPrimitiveTransform::Create(templateDesc.layout);
  }
  desc = templateDesc;
  owner->Add(this);
  PopHeap();
}

zokxModelPrimitiveBatch::~zokxModelPrimitiveBatch() {
  if (morphSource != nullptr) morphSource->ReleaseSource();
  PushHeap();
  zokxDestroy(transform);
  if (ownsTable) {
    owner->Remove(this);
    zokxDestroy(owner);
  }
  PopHeap();
}

bool zokxModelPrimitiveBatch::AttachDeformer(zokxPrimitiveDeformer* deformer) {
  if (primitives.size() != 1 || morphSource != nullptr) return false;
  morphSource = deformer;
  return true;
}

bool zokxModelPrimitiveBatch::DetachDeformer(zokxPrimitiveDeformer* deformer) {
  if (deformer == nullptr || deformer != morphSource) return false;
  morphSource = nullptr;
  return true;
}

void zokxModelPrimitiveBatch::ResetDrawKind() {
  if (chunk == nullptr) return;
  drawKind = static_cast<uint8_t>(chunk->drawKind);
  if (drawKind != 0) return;
  if (batchFlags & kBatchAltBlend)
    drawKind = 1;
  else if (templateDesc.flags & 0xF)
    drawKind = 3;
}

void zokxModelPrimitiveBatch::ResetDrawFlags() {
  if (chunk != nullptr) drawFlags = chunk->drawFlags;
}

zokxBatchOpacity zokxModelPrimitiveBatch::ResolveOpacity(uint32_t bits, uint16_t flags, float d) {
  zokxBatchOpacity r;
  if (bits & 0xF) {
    r.translucent = true;
    r.bits = bits & ~0xC00u;
    r.sortValue = 0.5f;
  } else if (d < 1.0f) {
    r.translucent = true;
    if (flags & kBatchAltBlend)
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
