#include "effects/zokxparticlerootmanager.h"

#include <cstddef>

zokxParticleRootManager* zokxParticleRootManager::GetInstance() {
  static zokxParticleRootManager manager;
  return &manager;
}

int32_t zokxParticleRootManager::CreateRoot(zokxChunk* particleChunk, zokxEffectInterface* owner, void* existing) {
  (void)existing;
  if (particleChunk == nullptr) return -1;
  Root root;
  root.id = nextId_++;
  root.chunk = particleChunk;
  root.owner = owner;
  roots_.push_back(root);
  lastFirstEmitterByte = 0;
  return root.id;
}

const zokxParticleRootManager::Root* zokxParticleRootManager::Find(int32_t id) const {
  for (const Root& r : roots_)
    if (r.id == id) return &r;
  return nullptr;
}

int32_t zokxParticleRootManager::Release(int32_t id) {
  // Without emitters a released root has nothing left to run out.
  return KillRoot(id);
}

int32_t zokxParticleRootManager::KillRoot(int32_t id) {
  for (size_t i = 0; i < roots_.size(); ++i) {
    if (roots_[i].id != id) continue;
    roots_.erase(roots_.begin() + static_cast<std::ptrdiff_t>(i));
    return 1;
  }
  return 0;
}

int32_t zokxParticleRootManager::UpdateRoot(int32_t id) {
  Root* r = FindMutable(id);
  if (r == nullptr) return 0;
  ++r->updates;
  return 1;
}

int32_t zokxParticleRootManager::DrawRoot(int32_t id) {
  Root* r = FindMutable(id);
  if (r == nullptr) return 0;
  if (r->hidden == 0) ++r->draws;
  return 1;
}

int32_t zokxParticleRootManager::StepRoot(int32_t id, int32_t frames) {
  Root* r = FindMutable(id);
  if (r == nullptr) return 0;
  if (r->paused == 0) r->steppedFrames += frames;
  return 1;
}

void zokxParticleRootManager::SetPattern(int32_t id, int32_t pattern) {
  if (Root* r = FindMutable(id)) r->pattern = pattern;
}

void zokxParticleRootManager::SetRootPaused(int32_t id, bool on) {
  if (Root* r = FindMutable(id)) r->paused = on ? 1 : 0;
}

void zokxParticleRootManager::SetRootHidden(int32_t id, bool on) {
  if (Root* r = FindMutable(id)) r->hidden = on ? 1 : 0;
}

void zokxParticleRootManager::SetRootSwitch(int32_t id, uint32_t value, bool on) {
  if (Root* r = FindMutable(id)) r->switches = on ? (r->switches | value) : (r->switches & ~value);
}

void zokxParticleRootManager::TranslateRoot(int32_t id, const zokxVector3& delta, int32_t mode) {
  (void)mode;
  if (Root* r = FindMutable(id))
    r->moved = zokxVector3(r->moved.x + delta.x, r->moved.y + delta.y, r->moved.z + delta.z);
}

bool zokxParticleRootManager::SetEmitterEnabled(int32_t id, uint32_t n, bool on) {
  Root* r = FindMutable(id);
  if (r == nullptr) return false;
  if (n < 32) {
    const uint32_t bit = 1u << n;
    r->emittersOff = on ? (r->emittersOff & ~bit) : (r->emittersOff | bit);
  }
  return true;
}

void zokxParticleRootManager::KillAll() { roots_.clear(); }
