#include "render/zokxparticleresourcelist.h"

#include "memory/zokxmemory.h"

int32_t zokxParticleResource::Answer(zokxParticleQuery& query) {
  if (query.kind != zokxParticleQuery::kResource) return 0;
  auto& q = static_cast<zokxParticleResourceRecordQuery&>(query);
  if (record.resource == nullptr) {
    q.record = nullptr;
    q.Store(nullptr);
    return 0;
  }
  q.record = &record;
  return q.Store(this);
}

int32_t zokxParticleResourceList::Add(zokxParticleDescriptor* d) {
  if (d == nullptr || d->resourceKind == 0) return 0;
  PushHeap();
  auto* node = ZOKX_NEW zokxParticleResource();
  if (node == nullptr || AddChild(node) == 0) {
    zokxDestroy(node);
    PopHeap();
    return 0;
  }
  node->record.resource = d->resource;
  node->record.companion = d->companion;
  node->record.value = d->value;
  node->record.kind = d->resourceKind;
  d->node = node;
  PopHeap();
  return 1;
}

const zokxParticleResourceRecord* zokxParticleResourceList::GetRecord(int32_t index) const {
  zokxParticleNode* n = GetFirst();
  for (int32_t i = 0; i < index && n != nullptr; ++i) n = n->next;
  if (n == nullptr) return nullptr;
  zokxParticleResourceRecordQuery q;
  n->Query(q);
  return q.record;
}
