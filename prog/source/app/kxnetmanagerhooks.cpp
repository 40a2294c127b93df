// The network manager's life: made by the game root's start-up, deleted at
// its end; and its shut-down switch, which the return to the boot turns on
// so that the network shutdown on the way asks for the services' reset;
// and the platform user the player cards read: the local user's name,
// region and identity, and the name of another player's identity.
#include <cstring>
#include <string>

#include "gameservice/gameservice.h"
#include "network/kxnetmanager.h"
#include "network/kxnetrecords.h"
#include "network/kxnetuserid.h"
#include "savedata/kxplayercarddata.h"
#include "sys/kxgameservicehooks.h"
#include "zokxsystem.h"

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

// The platform's name of the identity (a record's, a session member's);
// "" while the platform knows none (it is asked for then).
std::string NameOfIdentity(const uint8_t* identity) {
  if (identity == nullptr) return {};
  kxNetUserId user;
  std::memcpy(user.bytes, identity, sizeof user.bytes);
  return user.GetName();
}

void InstallPlatformUser() {
  kxNetPlatformUser& user = kxNetPlatformUser::Get();
  user.nameOf = &NameOfIdentity;
  user.userName = platform::gameservice::GetUserName();
  // The game's region of the user's country, as the platform's code of it.
  user.regionCode = kxNetRegionCodeOf(zokxRegionFromCountry(platform::gameservice::GetUserCountry()));
  kxNetUserId local;
  kxNetGetLocalUserId(&local);
  std::memcpy(user.identity, local.bytes, sizeof user.identity);
}

}  // namespace

void kxInstallNetManagerHooks() {
  kxGameServiceHooks hooks = kxGetGameServiceHooks();
  hooks.createNetManager = &CreateNetManager;
  hooks.destroyNetManager = &DestroyNetManager;
  hooks.netShutdownSwitch = &SwitchNetShutdown;
  kxSetGameServiceHooks(&hooks);
  InstallPlatformUser();
}
