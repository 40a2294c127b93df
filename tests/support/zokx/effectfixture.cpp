#include "effectfixture.h"

#include "memory/zokxmemory.h"

namespace testsupport {

namespace {
zokxEffect* MakeStillEffect() { return ZOKX_NEW StillEffect(); }
}  // namespace

const zokxEffectManager::Factory* StillEffectFactories() {
  static zokxEffectManager::Factory table[kStillEffectIds];
  for (zokxEffectManager::Factory& f : table) f = &MakeStillEffect;
  return table;
}

ScopedEffectManager::ScopedEffectManager(const zokxEffectManager::Factory* table, int32_t count) {
  zokxEffectManager* m = zokxEffectManager::GetInstance();
  m->Terminate();
  m->Initialize(table, count);
}

ScopedEffectManager::~ScopedEffectManager() {
  zokxEffectManager* m = zokxEffectManager::GetInstance();
  m->Terminate();
  m->SetFactoryTable(nullptr, 0);
}

}  // namespace testsupport
