#include "model/zokxmorphmodel.h"

#include "tgbin/zokxobjectalias.h"
#include "memory/zokxmemory.h"
#include "model/zokxchunkgeometry.h"
#include "tgbin/zokxobjecttable.h"
#include "tgbin/zokxtgbindocument.h"

namespace {
// The bridge's key of a target's vertex buffer: the model vertex chunk's
// buffer key, 0 for a target that is not one or was not registered.
int32_t TargetId(const zokxChunkMapEntry* e) {
  if (e == nullptr || e->GetType() != &zokxChunkTypeModelVertex) return 0;
  const auto* c = static_cast<const zokxChunkModelVertex*>(e->GetChunk());
  return c != nullptr && c->registered ? static_cast<int32_t>(c->bufferKey) : 0;
}
}  // namespace

zokxMorphModel* zokxMorphModel::Create(const zokxChunkMorphModel* chunk, zokxObjectTable* table) {
  return ZOKX_NEW zokxMorphModel(chunk, table);
}

zokxMorphModel::zokxMorphModel(const zokxChunkMorphModel* c, zokxObjectTable* table) : zokxMorphBase(c) {
  if (c != nullptr && count > 0) {
    PushHeap();
    targetIds = static_cast<int32_t*>(zokxMemAlloc(sizeof(int32_t) * count, kZokxAllocArray, __FILE__, __LINE__));
    PopHeap();
    if (targetIds == nullptr) {
      count = 0;
    } else {
      for (uint32_t i = 0; i < count; ++i) targetIds[i] = TargetId(c->GetMorphEntry(i));
    }
  }
  // The base model is attached only through a link: the morph object lives
  // in an animation's table, which names the clump's models by links.
  if (c != nullptr && table != nullptr && c->targetEntry != nullptr) {
    zokxChunkObject* found = table->Find(&zokxChunkTypeModel, c->targetEntry->GetNameKey());
    if (found != nullptr && found->Query() == 1) {
      auto* model = static_cast<zokxModel*>(static_cast<zokxObjectAlias*>(found)->target);
      if (model != nullptr) model->AttachDeformer(this);
    }
  }
  if (table != nullptr) table->Add(this);
}

zokxMorphModel::~zokxMorphModel() {
  PushHeap();
  zokxDelete(targetIds);
  PopHeap();
}

uint32_t zokxMorphModel::Fill(float* out, int32_t* ids, uint32_t capacity) {
  if (out == nullptr || ids == nullptr) return 0;
  if (capacity > kMaxFill) capacity = kMaxFill;
  uint32_t taken = 0;
  float sum = 0.0f;
  for (uint32_t i = 0; i < count && taken < capacity; ++i) {
    if (!(weights[i] > 0.0f)) continue;
    ids[taken] = targetIds[i];
    out[taken + 1] = weights[i];
    sum += weights[i];
    ++taken;
  }
  out[0] = 1.0f - sum;
  return taken;
}
