#include "model/zokxmorphprimitive.h"

#include <cstring>

#include "memory/zokxmemory.h"
#include "model/zokxchunkgeometry.h"
#include "model/zokxmodelprimitivebatch.h"
#include "tgbin/zokxobjectalias.h"
#include "tgbin/zokxobjecttable.h"
#include "tgbin/zokxtgbindocument.h"

void zokxPrimitiveMorphP32N32C1UV1::Blend(float* destination, const zokxPrimitiveSource* base,
                                          const float* const* targets, const float* weights, uint32_t n) const {
  if (n > kMaxTargets || destination == nullptr || base == nullptr || base->GetPrimitiveCount() == 0) return;
  const uint32_t vertexCount = *base->GetVertexCount(0);
  const auto* from = reinterpret_cast<const float*>(base->GetVertexData(0));
  if (from == nullptr) return;
  const float* t[kMaxTargets] = {};
  for (uint32_t j = 0; j < n; ++j) t[j] = targets[j];
  float* to = destination;
  for (uint32_t v = 0; v < vertexCount; ++v) {
    std::memcpy(to, from, 3 * sizeof(float));
    std::memcpy(to + 4, from + 4, 3 * sizeof(float));
    std::memcpy(to + 8, from + 8, 6 * sizeof(float));
    for (uint32_t j = 0; j < n; ++j) {
      for (int c = 0; c < 3; ++c) to[c] += weights[j] * (t[j][c] - from[c]);
      t[j] += kFloatsPerVertex;
    }
    from += kFloatsPerVertex;
    to += kFloatsPerVertex;
  }
}

zokxMorphPrimitive* zokxMorphPrimitive::Create(const zokxChunkMorphPrimitive* chunk, zokxObjectTable* table) {
  return ZOKX_NEW zokxMorphPrimitive(chunk, table);
}

zokxMorphPrimitive::zokxMorphPrimitive(const zokxChunkMorphPrimitive* c, zokxObjectTable* table) : zokxMorphBase(c) {
  if (c != nullptr) {
    flags = c->morphFlags;
    if (count > 0) {
      PushHeap();
      targets = static_cast<const zokxChunkPrimitiveVertex**>(
          zokxMemAlloc(sizeof(void*) * count, kZokxAllocArray, __FILE__, __LINE__));
      PopHeap();
      if (targets == nullptr) count = 0;
    }
    for (uint32_t i = 0; i < count; ++i) {
      const zokxChunkMapEntry* e = c->GetMorphEntry(i);
      targets[i] = e != nullptr && e->GetType() == &zokxChunkTypePrimitiveVertex
                       ? static_cast<const zokxChunkPrimitiveVertex*>(e->GetChunk())
                       : nullptr;
    }
    // The base batch: filed in the table itself or linked from it.
    if (table != nullptr && c->targetEntry != nullptr) {
      zokxChunkObject* found = table->Find(&zokxChunkTypeModelPrimitiveBatch, c->targetEntry->GetNameKey());
      if (found != nullptr && found->Query() == 1)
        found = static_cast<zokxChunkObject*>(static_cast<zokxObjectAlias*>(found)->target);
      auto* b = static_cast<zokxModelPrimitiveBatch*>(found);
      // Only an attached morph keeps its batch: a refused one never reaches
      // back into it.
      if (b != nullptr && b->AttachDeformer(this)) {
        batch = b;
        source = b;
      }
    }
    if (source != nullptr && (flags & kFlagCpuMorph) && source->GetLayout() == 0) {
      PushHeap();
      cpuMorph = ZOKX_NEW zokxPrimitiveMorphP32N32C1UV1();
      PopHeap();
    }
  }
  if (table != nullptr) table->Add(this);
}

zokxMorphPrimitive::~zokxMorphPrimitive() {
  if (batch != nullptr) batch->DetachDeformer(this);
  PushHeap();
  zokxDestroy(cpuMorph);
  zokxDelete(targets);
  PopHeap();
}

void zokxMorphPrimitive::ReleaseSource() {
  batch = nullptr;
  source = nullptr;
}

uint32_t zokxMorphPrimitive::CollectTargets(uint32_t* indices, const zokxPrimitiveSource* s) const {
  if (s == nullptr || s->GetPrimitiveCount() == 0) return 0;
  const uint32_t baseCount = *s->GetVertexCount(0);
  const uint32_t stride = s->GetStride();
  uint32_t n = 0;
  for (uint32_t i = 0; i < count && n < zokxPrimitiveMorphP32N32C1UV1::kMaxTargets; ++i) {
    if (!(weights[i] > 0.0f)) continue;
    // A target without vertices, or with fewer (or differently laid out)
    // vertices than the base, would be read past its end.
    const zokxChunkPrimitiveVertex* t = targets[i];
    if (t == nullptr || t->vertices == nullptr || t->vertexCount < baseCount || t->stride != stride) continue;
    indices[n++] = i;
  }
  return n;
}

void zokxMorphPrimitive::Morph(void* destination, const zokxPrimitiveSource* s) {
  if (cpuMorph == nullptr || s == nullptr) return;
  // The CPU morph reads and writes vertices of sixteen floats.
  if (s->GetStride() != zokxPrimitiveMorphP32N32C1UV1::kFloatsPerVertex * sizeof(float)) return;
  uint32_t indices[zokxPrimitiveMorphP32N32C1UV1::kMaxTargets];
  const uint32_t n = CollectTargets(indices, s);
  const float* data[zokxPrimitiveMorphP32N32C1UV1::kMaxTargets];
  float w[zokxPrimitiveMorphP32N32C1UV1::kMaxTargets];
  for (uint32_t k = 0; k < n; ++k) {
    data[k] = reinterpret_cast<const float*>(targets[indices[k]]->vertices);
    w[k] = weights[indices[k]];
  }
  cpuMorph->Blend(static_cast<float*>(destination), s, data, w, n);
}
