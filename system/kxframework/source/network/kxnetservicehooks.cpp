#include "network/kxnetservicehooks.h"

#include "eos/kxeos.h"
#include "kxfwservicehooks.h"
#include "memory/zokxmemory.h"
#include "network/kxnetonlinecheck.h"
#include "network/kxnetstartup.h"

namespace {

kxNetStartup* CreateNetStartup() { return ZOKX_NEW kxNetStartup(); }

void DestroyNetStartup(kxNetStartup* startup) {
  startup->Stop();
  zokxDestroy(startup);
}

kxNetOnlineCheck* CreateOnlineCheck() { return ZOKX_NEW kxNetOnlineCheck(); }

void DestroyOnlineCheck(kxNetOnlineCheck* check) {
  check->Stop();
  zokxDestroy(check);
}

void InitOnline() { kxEos::Initialize(true); }

void TickOnline() {
  if (kxEos* eos = kxEos::Get(false)) eos->Tick();
}

void ShutdownOnline() { kxEos::Terminate(true); }

}  // namespace

void kxInstallNetServiceHooks() {
  kxFwServiceHooks hooks = kxGetFwServiceHooks();
  hooks.createNetStartup = &CreateNetStartup;
  hooks.destroyNetStartup = &DestroyNetStartup;
  hooks.createOnlineCheck = &CreateOnlineCheck;
  hooks.destroyOnlineCheck = &DestroyOnlineCheck;
  hooks.initOnline = &InitOnline;
  hooks.onlineTick = &TickOnline;
  hooks.shutdownOnline = &ShutdownOnline;
  kxSetFwServiceHooks(&hooks);
}
