#include "system/stage/kxstageobjectmanager.h"

#include "kxstageobjectlist.h"

namespace {
kxStageObjectManager* g_manager = nullptr;
}  // namespace

kxStageObjectManager* kxStageObjectManager::Create() {
  if (g_manager == nullptr) g_manager = new kxStageObjectManager();
  return g_manager;
}

void kxStageObjectManager::Destroy() {
  delete g_manager;
  g_manager = nullptr;
}

kxStageObjectManager* kxStageObjectManager::Get() { return g_manager; }

void kxStageObjectManager::SetStage(int32_t stageId, kxStageObjectList* list) {
  stageId_ = stageId;
  slots_[0].key = stageId;
  slots_[0].list = list;
}

kxStageObjectList* kxStageObjectManager::GetObject(int32_t slot) const {
  return slot >= 0 && slot < kSlotCount ? slots_[slot].list : nullptr;
}

void kxStageObjectManager::GetStartPosition(zokxVector3* out, int32_t side) const {
  if (out == nullptr) return;
  out->Set(0.0f, 0.0f, 0.0f);
  const kxStageObjectList* list = slots_[0].list;
  if (list == nullptr || side < 0 || static_cast<size_t>(side) >= list->starts.size()) return;
  *out = list->starts[static_cast<size_t>(side)];
}

void kxStageObjectManager::GetStartDirection(zokxVector3* out, int32_t side) const {
  if (out == nullptr) return;
  zokxVector3 a, b;
  GetStartPosition(&a, side);
  GetStartPosition(&b, side != 1 ? 1 : 0);
  zokxVector3 d(b.x - a.x, b.y - a.y, 0.0f);
  if (d.LengthSquared() >= 1.0f) {
    d.Normalize();
    *out = d;
  } else {
    out->Set(0.0f, 1.0f, 0.0f);
  }
}

void kxStageObjectManager::GetCenter(zokxVector3* out) const {
  if (out == nullptr) return;
  zokxVector3 a, b;
  GetStartPosition(&a, 0);
  GetStartPosition(&b, 1);
  out->Set(a.x + (b.x - a.x) * 0.5f, a.y + (b.y - a.y) * 0.5f, a.z + (b.z - a.z) * 0.5f);
}
