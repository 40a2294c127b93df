#include "effects/zokxeffectmanager.h"

zokxEffectManager* zokxEffectManager::GetInstance() {
  static zokxEffectManager manager;
  return &manager;
}

int32_t zokxEffectManager::Play(const zokxEffectRequest& request) {
  if (request.effectId < 0) return -1;
  for (int32_t h = 1; h <= kMaxHandles; ++h) {
    Effect& e = effects_[h];
    if (e.alive != 0) continue;
    e = Effect{};
    e.alive = 1;
    e.effectId = request.effectId;
    e.position = request.position;
    return h;
  }
  return -1;
}

int32_t zokxEffectManager::Create(zokxChunk* source, zokxEffectInterface* owner) {
  if (source == nullptr) return -1;
  for (int32_t h = 1; h <= kMaxHandles; ++h) {
    Effect& e = effects_[h];
    if (e.alive != 0) continue;
    e = Effect{};
    e.alive = 1;
    e.source = source;
    e.owner = owner;
    return h;
  }
  return -1;
}

void zokxEffectManager::ApplyRequest(int32_t handle, const zokxEffectValueRequest& request) {
  if (Effect* e = FindMutable(handle)) {
    e->lastRequest = request;
    ++e->requests;
  }
}

void zokxEffectManager::Stop(int32_t handle, int32_t fadeFrames, int32_t mode) {
  (void)fadeFrames, (void)mode;
  if (Effect* e = FindMutable(handle)) *e = Effect{};
}

void zokxEffectManager::StopAll() {
  for (Effect& e : effects_) e = Effect{};
}

void zokxEffectManager::SetHidden(int32_t handle, bool hidden) {
  if (Effect* e = FindMutable(handle)) e->hidden = hidden ? 1 : 0;
}

void zokxEffectManager::SetPositionValue(int32_t handle, const zokxVector3& position) {
  if (Effect* e = FindMutable(handle)) e->position = position;
}

bool zokxEffectManager::IsHidden(int32_t handle) const {
  const Effect* e = Find(handle);
  return e != nullptr && e->hidden != 0;
}

const zokxEffectManager::Effect* zokxEffectManager::Find(int32_t handle) const {
  if (handle < 1 || handle > kMaxHandles || effects_[handle].alive == 0) return nullptr;
  return &effects_[handle];
}

zokxEffectManager::Effect* zokxEffectManager::FindMutable(int32_t handle) { return const_cast<Effect*>(Find(handle)); }

int32_t zokxEffectManager::CountAlive() const {
  int32_t n = 0;
  for (int32_t h = 1; h <= kMaxHandles; ++h) n += effects_[h].alive;
  return n;
}
