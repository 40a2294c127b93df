#include "system/stage/kxstageobjectmanager.h"

#include <cstring>

#include "adventure/base/kxadvbaseanm.h"
#include "cmn/kxgame.h"
#include "cmn/kxgamedrawenv.h"
#include "memory/zokxmemory.h"
#include "system/stage/kxstageclump.h"
#include "system/stage/kxstageeffect.h"
#include "system/stage/kxstageid.h"
#include "system/stage/kxstageobjectlist.h"

namespace {
kxStageObjectManager* g_manager = nullptr;
}  // namespace

kxStageObjectManager* kxStageObjectManager::Create() {
  if (g_manager == nullptr) g_manager = ZOKX_NEW kxStageObjectManager();
  return g_manager;
}

void kxStageObjectManager::Destroy() {
  zokxDestroy(g_manager);
  g_manager = nullptr;
}

kxStageObjectManager* kxStageObjectManager::Get() { return g_manager; }

kxStageObjectManager::kxStageObjectManager() {
  // Its six colours white, its direction (0, 0, -1).
  const float white[24] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
  std::memcpy(static_cast<void*>(&defaultEnv_), white, sizeof white);
  defaultEnv_.lightDirection[0] = 0.0f;
  defaultEnv_.lightDirection[1] = 0.0f;
  defaultEnv_.lightDirection[2] = -1.0f;
}

kxStageObjectManager::~kxStageObjectManager() = default;

void kxStageObjectManager::SetStage(int32_t stageId, kxStageObjectList* list) {
  stageId_ = stageId;
  slots_[0].key = stageId;
  slots_[0].list = list;
}

int32_t kxStageObjectManager::AddSlot(int32_t key, kxStageObjectList* list) {
  for (int32_t i = 0; i < kSlotCount; ++i)
    if (slots_[i].list != nullptr && slots_[i].key == key) return i;
  for (int32_t i = 0; i < kSlotCount; ++i) {
    if (slots_[i].list != nullptr) continue;
    slots_[i].key = key;
    slots_[i].list = list;
    if (list != nullptr) list->Stop();
    return i;
  }
  return -1;
}

void kxStageObjectManager::ReleaseSlot(const kxStageObjectList* list) {
  if (list == nullptr) return;
  for (int32_t i = 0; i < kSlotCount; ++i) {
    if (slots_[i].list != list) continue;
    slots_[i].key = -1;
    slots_[i].list = nullptr;
    if (current_ == i) current_ = 0;
  }
}

void kxStageObjectManager::SelectSlot(int32_t index) {
  if (index < 0 || index >= kSlotCount) return;
  if (kxStageObjectList* list = Current()) list->Stop();
  current_ = index;
  if (kxStageObjectList* list = Current()) {
    list->Start();
    list->ApplyEnv();
  }
}

void kxStageObjectManager::Show() {
  if (visible_ != 0) return;
  visible_ = 1;
  kxStageObjectList* list = Current();
  if (list == nullptr) return;
  list->Start();
  list->ApplyEnv();
  for (kxStageAnm* anm : list->anims)
    if (anm->anm != nullptr) anm->anm->SetFrame(0);
}

void kxStageObjectManager::Hide(int32_t resetEnv) {
  if (visible_ != 1) return;
  visible_ = 0;
  kxStageObjectList* list = Current();
  if (list == nullptr) return;
  list->Stop();
  if (resetEnv != 0) kxGame::GetDrawEnv().SetParamDefaults(defaultEnv_, 0);
}

void kxStageObjectManager::PauseCtrl() {
  if (ctrlEnabled_ == 1) ctrlEnabled_ = 0;
}

void kxStageObjectManager::ResumeCtrl() {
  if (ctrlEnabled_ == 0) ctrlEnabled_ = 1;
}

kxStageObjectList* kxStageObjectManager::GetObject(int32_t slot) const {
  return slot >= 0 && slot < kSlotCount ? slots_[slot].list : nullptr;
}

int32_t kxStageObjectManager::GetStageIndex() const { return kxStageIndexOfId(static_cast<uint32_t>(stageId_)); }

void kxStageObjectManager::GetStartPosition(zokxVector3* out, int32_t side) const {
  if (out == nullptr) return;
  out->Set(0.0f, 0.0f, 0.0f);
  const kxStageObjectList* list = slots_[0].list;
  if (list != nullptr && side >= 0 && static_cast<size_t>(side) < list->starts.size())
    if (const kxStageLocator* start = list->starts[static_cast<size_t>(side)]) start->GetPosition(*out);
  if (static_cast<uint32_t>(stageId_) == kxStageIdOfIndex(kStageIndexTembiesVillage)) out->z = 0.0f;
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

int32_t kxStageObjectManager::IsInGimmickDanger(const zokxVector3& position) const {
  const kxStageObjectList* list = Current();
  if (list == nullptr) return 0;
  for (const kxStageGimmick* gimmick : list->gimmicks)
    if (gimmick->HasDanger() != 0) return gimmick->IsInDanger(position);
  return 0;
}

int32_t kxStageObjectManager::GetGimmickPoint(zokxVector3* out) const {
  const kxStageObjectList* list = Current();
  if (out == nullptr || list == nullptr) return 0;
  for (const kxStageGimmick* gimmick : list->gimmicks) {
    if (gimmick->HasPoint() == 0) continue;
    gimmick->GetPoint(out);
    return 1;
  }
  return 0;
}

void kxStageObjectManager::Ctrl() {
  if (ctrlEnabled_ != 0)
    for (const Slot& slot : slots_)
      if (slot.list != nullptr) slot.list->Ctrl();
}

void kxStageObjectManager::Draw() {
  if (kxStageObjectList* list = Current()) list->Draw();
}
