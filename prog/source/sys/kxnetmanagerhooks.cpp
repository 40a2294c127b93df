// The network manager's life: made by the game root's start-up, deleted at
// its end.
#include "network/kxnetmanager.h"
#include "sys/kxgameservicehooks.h"

namespace {

void CreateNetManager() { kxNetManager::Create(); }

void DestroyNetManager() {
  kxNetManager* net = kxNetManager::GetInstance();
  kxNetManager::SetInstance(nullptr);
  delete net;
}

}  // namespace

void kxInstallNetManagerHooks() {
  kxGameServiceHooks hooks = kxGetGameServiceHooks();
  hooks.createNetManager = &CreateNetManager;
  hooks.destroyNetManager = &DestroyNetManager;
  kxSetGameServiceHooks(&hooks);
}
