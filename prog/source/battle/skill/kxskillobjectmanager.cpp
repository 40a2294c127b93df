#include "battle/skill/kxskillobjectmanager.h"

#include "battle/skill/kxgameobjectskill.h"
#include "cmn/kxgame.h"
#include "zokxsystem.h"

namespace {
constexpr size_t kRemovalReserve = 100;
}

kxSkillObjectManager::kxSkillObjectManager(kxGameObjectRegistry* owner) : kxCharacterManager(owner), owner_(owner) {
  PushHeap();
  removals_.reserve(kRemovalReserve);
  PopHeap();
}

kxSkillObjectManager::~kxSkillObjectManager() {
  PushHeap();
  removals_.clear();
  removals_.shrink_to_fit();
  PopHeap();
}

// Only skill objects are registered in this manager.
kxGameObjectSkill* kxSkillObjectManager::AsSkill(kxGameObject* object) {
  return static_cast<kxGameObjectSkill*>(object);
}

kxGameObjectSkill* kxSkillObjectManager::FindSkill(uint32_t id) const { return AsSkill(Find(id)); }

kxGameObjectSkill* kxSkillObjectManager::First() {
  const auto& objects = GetObjects();
  cursorValid_ = false;
  if (objects.empty()) return nullptr;
  auto it = objects.begin();
  cursorId_ = it->first;
  cursorValid_ = true;
  return AsSkill(it->second);
}

kxGameObjectSkill* kxSkillObjectManager::Next() {
  if (!cursorValid_) return nullptr;
  const auto& objects = GetObjects();
  auto it = objects.upper_bound(cursorId_);
  if (it == objects.end()) {
    cursorValid_ = false;
    return nullptr;
  }
  cursorId_ = it->first;
  return AsSkill(it->second);
}

void kxSkillObjectManager::Ctrl() {
  PushHeap();
  const zokxSystem* system = zokxSystem::Get();
  const uint32_t rate = system != nullptr ? system->GetFrameRate() : 0;
  const float step = rate > 0 ? 30.0f / static_cast<float>(rate) : 1.0f;
  for (const auto& entry : GetObjects()) {
    kxGameObjectSkill* object = AsSkill(entry.second);
    if (object == nullptr || object->removalRequested == 0) continue;
    object->removalDelay -= step;
    if (object->removalDelay <= 0.0f) removals_.push_back(entry.first);
  }
  for (uint32_t& id : removals_) {
    // An earlier object's Release may already have removed this one.
    if (kxGameObjectSkill* object = AsSkill(Get(id))) {
      object->Release();
      Remove(id);
    }
    id = 0;
  }
  removals_.clear();
  PopHeap();
}

void kxSkillObjectManager::RegisterCtrlTask() {
  AddTask("kxSkillObjectManager::Ctrl", kCtrlPriority, kCtrlMask, this, &kxSkillObjectManager::Ctrl);
}

void kxSkillObjectManager::ReleaseAllSkills() {
  for (const auto& entry : GetObjects()) {
    if (kxGameObjectSkill* object = AsSkill(entry.second)) object->Release();
  }
}

void kxSkillObjectManager::DeleteAllSkills() {
  RemoveAll();
  cursorValid_ = false;
}

void kxSkillObjectManager::Shutdown() {
  DeleteAllSkills();
  DeleteTasks();
  if (shutDown_ == 0 && owner_ != nullptr) owner_->Unregister(this);
  shutDown_ = 1;
}

void kxSkillObjectManager::Reset() {
  DeleteAllSkills();
  if (shutDown_ != 0 && owner_ != nullptr) owner_->Register(this);
  shutDown_ = 0;
}

void CollectCharactersBySide(zokxVector<kxGameObjectSkill*>* list, int32_t side) {
  kxSkillObjectManager* objects = kxGame::Get().owned.skillObjectManager;
  if (list == nullptr || objects == nullptr) return;
  for (kxGameObjectSkill* o = objects->First(); o != nullptr; o = objects->Next())
    if (side == -1 || o->side == side) list->push_back(o);
}
