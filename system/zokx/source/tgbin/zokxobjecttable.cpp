#include "tgbin/zokxobjecttable.h"

#include "memory/zokxmemory.h"
#include "tgbin/zokxchunk.h"
#include "tgbin/zokxtgbindocument.h"

namespace {
uint64_t KeyOf(const zokxChunkMapEntry* e) {
  const zokxChunkType* t = e->GetType();
  return (uint64_t(t ? t->key : 0) << 32) | e->GetNameKey().hash;
}
}  // namespace

zokxObjectTable::zokxObjectTable() {
  PushHeap();
  objects_ = ZOKX_NEW zokxMap<uint64_t, void*>();
  PopHeap();
}

zokxObjectTable::~zokxObjectTable() {
  PushHeap();
  zokxDestroy(objects_);
  PopHeap();
}

void zokxObjectTable::Add(zokxChunkMapEntry* e, void* object) {
  if (!e || !object) return;
  PushHeap();
  objects_->emplace(KeyOf(e), object);
  PopHeap();
}

void* zokxObjectTable::Find(const zokxChunkMapEntry* e) const {
  if (!e) return nullptr;
  auto it = objects_->find(KeyOf(e));
  return it == objects_->end() ? nullptr : it->second;
}

uint32_t zokxObjectTable::Count() const { return static_cast<uint32_t>(objects_->size()); }
