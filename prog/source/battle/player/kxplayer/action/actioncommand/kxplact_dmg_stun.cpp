#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_stun.h"

#include "battle/player/kxplayer.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_Dmg_Stun, "kxPlAct_Dmg_Stun", kxPlAct_Damage);

kxPlAct_Dmg_Stun::kxPlAct_Dmg_Stun(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority)
    : kxPlAct_Damage(owner, manager, name, priority) {
  anmId = 247;
}

void kxPlAct_Dmg_Stun::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlAct_Damage::Begin(previousId, previous);
  if (owner == nullptr) return;
  ReadKeepFrame();
  if (!PlayOrFallBack(anmId)) return;
  ApplyFallSetup();
  ApplyKeepFrame(previousId);
}

bool kxPlAct_Dmg_Stun::Ctrl() {
  if (owner != nullptr && owner->IsAnmEnd()) manager->RequestFallOrFallback();
  return true;
}
