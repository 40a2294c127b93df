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

bool zokxEffectManager::StopNow(int32_t handle) {
  Effect* e = FindMutable(handle);
  if (e == nullptr) return false;
  *e = Effect{};
  return true;
}

int32_t zokxEffectManager::SetPaused(int32_t handle, bool paused) {
  Effect* e = FindMutable(handle);
  if (e == nullptr) return 0;
  e->paused = paused ? 1 : 0;
  return 1;
}

bool zokxEffectManager::IsPaused(int32_t handle) const {
  const Effect* e = Find(handle);
  return e != nullptr && e->paused != 0;
}

void zokxEffectManager::SetOffsetValue(int32_t handle, const zokxVector3& offset) {
  if (Effect* e = FindMutable(handle)) e->offset = offset;
}

void zokxEffectManager::SetScale(int32_t handle, const zokxVector3& scale) {
  if (Effect* e = FindMutable(handle)) e->scale = scale;
}

void zokxEffectManager::SetExtraValue(int32_t handle, const zokxVector3& value) {
  if (Effect* e = FindMutable(handle)) e->extra = value;
}

void zokxEffectManager::SetMatrix(int32_t handle, const zokxMatrix44& matrix) {
  if (Effect* e = FindMutable(handle)) {
    e->matrix = matrix;
    e->matrixMode = 1;
  }
}

void zokxEffectManager::SetEffectValue(int32_t handle, float value) {
  if (Effect* e = FindMutable(handle)) e->value = value;
}

void zokxEffectManager::ClearParentCoord(int32_t handle) {
  if (Effect* e = FindMutable(handle)) e->followsParent = 0;
}

void zokxEffectManager::ClearPositionCoord(int32_t handle) {
  if (Effect* e = FindMutable(handle)) e->followsPosition = 0;
}

void zokxEffectManager::Carry(int32_t handle, const zokxVector3& delta) {
  Effect* e = FindMutable(handle);
  if (e == nullptr) return;
  e->position = zokxVector3(e->position.x + delta.x, e->position.y + delta.y, e->position.z + delta.z);
  const zokxVector3 t = e->matrix.GetTranslation();
  e->matrix.SetTranslation(t.x + delta.x, t.y + delta.y, t.z + delta.z);
}

zokxAnmBase* zokxEffectManager::GetEffectAnm(int32_t handle, int32_t n) const {
  (void)n;
  const Effect* e = Find(handle);
  return e != nullptr ? e->anm : nullptr;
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
