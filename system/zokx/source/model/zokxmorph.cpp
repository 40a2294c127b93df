#include "model/zokxmorph.h"

#include <cstring>

#include "memory/zokxmemory.h"
#include "model/zokxchunkgeometry.h"
#include "tgbin/zokxobjecttable.h"

zokxMorphBase::zokxMorphBase(const zokxChunkMorph* c, zokxObjectTable* owner) : chunk(c) {
  entry = c->entry;
  const uint32_t n = c->morphCount;
  PushHeap();
  targets = static_cast<void**>(zokxMemAlloc(sizeof(void*) * (n ? n : 1), kZokxAllocArray, __FILE__, __LINE__));
  weights = static_cast<float*>(zokxMemAlloc(sizeof(float) * (n ? n : 1), kZokxAllocArray, __FILE__, __LINE__));
  PopHeap();
  if (!targets || !weights) return;
  count = n;
  for (uint32_t i = 0; i < n; ++i) {
    targets[i] = owner ? owner->Find(c->GetMorphEntry(i)) : nullptr;
    weights[i] = c->GetMorphWeight(i);
  }
  if (!owner) return;
  morphed = owner->Find(c->targetEntry);
  owner->Add(this);
}

zokxMorphBase::~zokxMorphBase() {
  PushHeap();
  zokxDelete(targets);
  zokxDelete(weights);
  PopHeap();
}

zokxMorphPrimitive::zokxMorphPrimitive(const zokxChunkMorphPrimitive* c, zokxObjectTable* owner)
    : zokxMorphBase(c, owner), value(c->morphValue) {}

zokxMorphModel::zokxMorphModel(const zokxChunkMorphModel* c, zokxObjectTable* owner) : zokxMorphBase(c, owner) {}
