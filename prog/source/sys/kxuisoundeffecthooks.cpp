// The lettering manager in the game's frame: its update and draw tasks run
// the game's manager while it exists.
#include "sys/kxgameservicehooks.h"
#include "system/ui/kxuisoundeffectmanager.h"

namespace {
void UiSoundEffectCtrl() {
  if (kxUiSoundEffectManager* manager = kxUiSoundEffectManager::Get()) manager->Ctrl();
}
void UiSoundEffectDraw() {
  if (kxUiSoundEffectManager* manager = kxUiSoundEffectManager::Get()) manager->Draw();
}
}  // namespace

void kxInstallUiSoundEffectHooks() {
  kxGameServiceHooks hooks = kxGetGameServiceHooks();
  hooks.uiSoundEffectCtrl = &UiSoundEffectCtrl;
  hooks.uiSoundEffectDraw = &UiSoundEffectDraw;
  kxSetGameServiceHooks(&hooks);
}
