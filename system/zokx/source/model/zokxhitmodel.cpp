#include "model/zokxhitmodel.h"

#include "memory/zokxmemory.h"
#include "model/zokxchunkmodelhit.h"
#include "tgbin/zokxtgbindocument.h"

zokxHitModel::zokxHitModel(const zokxChunkModelHit* hit) {
  if (hit == nullptr) return;
  data = hit->hitMesh;
  chunkName = hit->entry != nullptr ? hit->entry->GetName() : nullptr;
}

uint32_t zokxHitModel::Register(kxHitModelList* list) {
  owner = list;
  enabled = 1;
  if (list == nullptr) return 0;
  list->push_back(this);
  return static_cast<uint32_t>(list->size());
}

void zokxHitModel::Unregister() {
  if (owner != nullptr) owner->Remove(this);
}

void zokxHitModel::SetMatrix(const zokxMatrix44& m) {
  world = m;
  zokxMatrix44::Invert(m, worldToModel);
}

void kxHitModelList::Remove(zokxHitModel* record) {
  for (auto it = begin(); it != end(); ++it) {
    if (*it == record) {
      erase(it);
      return;
    }
  }
}

zokxClumpHitLists::~zokxClumpHitLists() {
  hitModels.clear();
  for (zokxStlAllocator*& object : owned) {
    zokxDestroy(object);
    object = nullptr;
  }
  owned.clear();
}
