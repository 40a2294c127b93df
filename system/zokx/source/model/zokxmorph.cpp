#include "model/zokxmorph.h"

#include "memory/zokxmemory.h"
#include "model/zokxchunkgeometry.h"
#include "tgbin/zokxtgbindocument.h"

zokxMorphBase::zokxMorphBase(const zokxChunkMorph* c) : chunk(c) {
  if (c == nullptr) return;
  entry = c->entry;
  const uint32_t n = c->morphCount;
  if (n == 0) return;
  PushHeap();
  weights = static_cast<float*>(zokxMemAlloc(sizeof(float) * n, kZokxAllocArray, __FILE__, __LINE__));
  PopHeap();
  if (weights == nullptr) return;
  count = n;
  for (uint32_t i = 0; i < n; ++i) weights[i] = c->GetMorphWeight(i);
}

zokxMorphBase::~zokxMorphBase() {
  PushHeap();
  zokxDelete(weights);
  PopHeap();
}

zokxMorphBase* zokxMorphBase::FromObject(zokxChunkObject* object) {
  if (object == nullptr || object->Query() != 0 || object->entry == nullptr) return nullptr;
  const zokxChunkType* type = object->entry->GetType();
  if (type != &zokxChunkTypeMorphModel && type != &zokxChunkTypeMorphPrimitive) return nullptr;
  return static_cast<zokxMorphBase*>(object);
}

bool zokxMorphBase::SetWeight(uint32_t index, float value) {
  if (index >= count) return false;
  weights[index] = value;
  return true;
}

void zokxMorphBase::SetWeights(uint32_t n, const float* values) {
  if (values == nullptr) return;
  for (uint32_t i = 0; i < n; ++i) SetWeight(i, values[i]);
}
