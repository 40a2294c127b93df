#include "effects/zokxeffectlock.h"

#include "memory/zokxmemory.h"
#include "std/zokxthread.h"

namespace {
zokxCriticalSection* g_lock = nullptr;
}  // namespace

void zokxEffectLock::Create() {
  if (g_lock != nullptr) return;
  g_lock = ZOKX_NEW zokxCriticalSection();
  if (g_lock != nullptr) g_lock->Enable();
}

void zokxEffectLock::Destroy() {
  zokxDestroy(g_lock);
  g_lock = nullptr;
}

bool zokxEffectLock::Exists() { return g_lock != nullptr; }

void zokxEffectLock::Acquire(Guard& guard) {
  if (g_lock == nullptr || guard.held_) return;
  g_lock->Lock();
  guard.held_ = true;
}

void zokxEffectLock::Release(Guard& guard) {
  if (!guard.held_) return;
  if (g_lock != nullptr) g_lock->Unlock();
  guard.held_ = false;
}
