// The network manager's life: made by the game root's start-up, deleted at
// its end; and its shut-down switch, which the return to the boot turns on
// so that the network shutdown on the way asks for the services' reset.
#include "network/kxnetmanager.h"
#include "sys/kxgameservicehooks.h"

namespace {

void CreateNetManager() { kxNetManager::Create(); }

void DestroyNetManager() {
  kxNetManager* net = kxNetManager::GetInstance();
  kxNetManager::SetInstance(nullptr);
  delete net;
}

void SwitchNetShutdown(int32_t on) {
  kxNetManager* net = kxNetManager::GetInstance();
  if (net == nullptr) return;
  if (on != 0)
    net->RequestServiceReset();
  else
    net->serviceResetRequested = 0;
}

}  // namespace

void kxInstallNetManagerHooks() {
  kxGameServiceHooks hooks = kxGetGameServiceHooks();
  hooks.createNetManager = &CreateNetManager;
  hooks.destroyNetManager = &DestroyNetManager;
  hooks.netShutdownSwitch = &SwitchNetShutdown;
  kxSetGameServiceHooks(&hooks);
}
