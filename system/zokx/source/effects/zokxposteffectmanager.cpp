#include "effects/zokxposteffectmanager.h"

zokxPostEffectManager* zokxPostEffectManager::GetInstance() {
  static zokxPostEffectManager manager;
  return &manager;
}

void zokxPostEffectManager::RenderLayer(zokxLayer* layer) {
  if (renderer_ != nullptr) renderer_(this, layer);
}
