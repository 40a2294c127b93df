// The effect manager in the game's frame: its update, draw and next-frame
// tasks.
#include "effects/zokxeffectmanager.h"
#include "sys/kxgameservicehooks.h"

namespace {
zokxEffectManager* Manager() { return zokxEffectManager::GetInstance(); }

void EffectCtrl() { Manager()->Ctrl(); }
void EffectDraw() { Manager()->Draw(); }
void EffectNextFrame() { Manager()->NextFrame(); }
}  // namespace

void kxInstallEffectHooks() {
  kxGameServiceHooks hooks = kxGetGameServiceHooks();
  hooks.effectCtrl = &EffectCtrl;
  hooks.effectDraw = &EffectDraw;
  hooks.effectNextFrame = &EffectNextFrame;
  kxSetGameServiceHooks(&hooks);
}
