#include "system/ui/kxuisoundeffectmanager.h"

#include <cmath>
#include <mutex>

#include "cmn/kxgame.h"
#include "zokxhash.h"

kxUiSoundEffectManager* kxUiSoundEffectManager::Get() { return kxGame::Get().owned.uiSoundEffect; }

kxUiSoundEffectManager::~kxUiSoundEffectManager() { RemoveAllInstances(); }

void kxUiSoundEffectManager::AddEntry(const kxUiSoundEffectEntry& entry) {
  entries_.emplace(NameCrc32String(entry.name), entry);
}

const kxUiSoundEffectEntry* kxUiSoundEffectManager::FindEntryById(uint32_t id) const {
  if (id <= 1) return nullptr;
  for (const auto& [key, entry] : entries_)
    if (entry.id == id) return &entry;
  return nullptr;
}

kxUiSoundEffect* kxUiSoundEffectManager::SpawnEntry(uint32_t id, const kxUiSoundEffectParam& param) {
  const kxUiSoundEffectEntry* entry = FindEntryById(id);
  if (entry == nullptr || entry->file == nullptr || entry->file[0] == '\0' || entry->node == nullptr ||
      entry->node[0] == '\0')
    return nullptr;
  kxUiSoundEffect* instance = new kxUiSoundEffect();
  if (instance->Setup(*entry, param) == 0) {
    delete instance;
    return nullptr;
  }
  std::lock_guard<std::mutex> lock(lock_);
  if (entry->hidesOthers != 0 && param.hideOthers != 0) HideOverlapped(instance);
  instances_.push_back(instance);
  return instance;
}

void kxUiSoundEffectManager::HideOverlapped(const kxUiSoundEffect* spawned) {
  if (hideOverlapped_ == 0) return;
  float w = 0.0f, h = 0.0f;
  spawned->GetSize(&w, &h);
  const zokxVector3& p = spawned->GetPosition();
  for (kxUiSoundEffect* other : instances_) {
    if (other == nullptr || other == spawned || other->IsHidden() || !other->HidesOthers()) continue;
    float ow = 0.0f, oh = 0.0f;
    other->GetSize(&ow, &oh);
    const zokxVector3& q = other->GetPosition();
    const float d = std::hypot(p.x - q.x, p.y - q.y);
    if (d <= 0.65f * (ow + oh) + 0.65f * (w + h)) other->SetHidden(1);
  }
}

bool kxUiSoundEffectManager::FindOverlap(const kxUiSoundEffect* instance, float* width, float* height) const {
  if (instance == nullptr) return false;
  float w = 0.0f, h = 0.0f;
  instance->GetSize(&w, &h);
  const zokxVector3& p = instance->GetPosition();
  for (const kxUiSoundEffect* other : instances_) {
    if (other == nullptr || other == instance || other->IsHidden()) continue;
    float ow = 0.0f, oh = 0.0f;
    other->GetSize(&ow, &oh);
    const zokxVector3& q = other->GetPosition();
    const float overlapW = (w + ow) / 2.0f - std::fabs(p.x - q.x);
    const float overlapH = (h + oh) / 2.0f - std::fabs(p.y - q.y);
    if (overlapW > 0.0f && overlapH > 0.0f) {
      if (width != nullptr) *width = overlapW;
      if (height != nullptr) *height = overlapH;
      return true;
    }
  }
  return false;
}

bool kxUiSoundEffectManager::ContainsInstance(const kxUiSoundEffect* instance) const {
  std::lock_guard<std::mutex> lock(lock_);
  for (const kxUiSoundEffect* i : instances_)
    if (i == instance && i != nullptr) return true;
  return false;
}

void kxUiSoundEffectManager::RemoveInstance(kxUiSoundEffect* instance) {
  std::lock_guard<std::mutex> lock(lock_);
  for (kxUiSoundEffect*& slot : instances_) {
    if (slot != instance || slot == nullptr) continue;
    slot->Stop();
    slot->MarkRemoved();
    delete slot;
    // The slot is erased by the next update step.
    slot = nullptr;
    return;
  }
}

void kxUiSoundEffectManager::RemoveAllInstances() {
  std::lock_guard<std::mutex> lock(lock_);
  for (kxUiSoundEffect* instance : instances_) delete instance;
  instances_.clear();
}

void kxUiSoundEffectManager::NotifyDuelStep() {
  std::lock_guard<std::mutex> lock(lock_);
  for (kxUiSoundEffect* instance : instances_)
    if (instance != nullptr) instance->NotifyDuelStep();
}

void kxUiSoundEffectManager::Ctrl() {
  for (size_t i = 0; i < instances_.size();) {
    kxUiSoundEffect* instance = instances_[i];
    if (instance == nullptr) {
      instances_.erase(instances_.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    instance->Ctrl();
    if (instance->IsFinished() && instance->IsAutoRemove()) {
      delete instance;
      instances_.erase(instances_.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    ++i;
  }
}

void kxUiSoundEffectManager::Draw() {
  for (kxUiSoundEffect* instance : instances_)
    if (instance != nullptr) instance->Draw();
}

kxUiSoundEffect* kxUiSoundEffectManager::Spawn(uint32_t id, const kxUiSoundEffectParam& param) {
  kxUiSoundEffectManager* manager = Get();
  return manager != nullptr && id != 0 ? manager->SpawnEntry(id, param) : nullptr;
}

kxUiSoundEffect* kxUiSoundEffectManager::SpawnScaled(uint32_t id, const zokxVector3& world, float scale,
                                                     int32_t rotation) {
  kxUiSoundEffectParam param;
  param.position[0] = world.x;
  param.position[1] = world.y;
  param.position[2] = world.z;
  param.scale = scale;
  param.rotation = static_cast<float>(rotation);
  return Spawn(id, param);
}

kxUiSoundEffect* kxUiSoundEffectManager::SpawnByName(const char* name, const kxUiSoundEffectParam& param) {
  kxUiSoundEffectManager* manager = Get();
  if (manager == nullptr || name == nullptr) return nullptr;
  const auto entry = manager->entries_.find(NameCrc32String(name));
  return entry != manager->entries_.end() ? manager->SpawnEntry(entry->second.id, param) : nullptr;
}

void kxUiSoundEffectManager::Remove(kxUiSoundEffect* instance) {
  if (kxUiSoundEffectManager* manager = Get()) manager->RemoveInstance(instance);
}

bool kxUiSoundEffectManager::IsActive(const kxUiSoundEffect* instance) {
  const kxUiSoundEffectManager* manager = Get();
  return manager != nullptr && manager->ContainsInstance(instance);
}
