#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_tumble.h"

#include "battle/player/kxplayer.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_Dmg_Tumble, "kxPlAct_Dmg_Tumble", kxPlAct_Damage);

kxPlAct_Dmg_Tumble::kxPlAct_Dmg_Tumble(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                       int32_t priority)
    : kxPlAct_Damage(owner, manager, name, priority) {
  anmId = 238;
}

void kxPlAct_Dmg_Tumble::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlAct_Damage::Begin(previousId, previous);
  StartReactionAnm(previousId);
}

bool kxPlAct_Dmg_Tumble::Ctrl() {
  if (owner == nullptr || !owner->IsAnmEnd()) return true;
  SetDownKindFromFlags();
  owner->ChangeAction(kPlActDmgDownLand, 0);
  return true;
}
