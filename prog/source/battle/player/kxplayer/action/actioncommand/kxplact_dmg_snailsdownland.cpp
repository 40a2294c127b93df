#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_snailsdownland.h"

#include "battle/player/kxplayer.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_Dmg_SnailsDownLand, "kxPlAct_Dmg_SnailsDownLand", kxPlAct_Dmg_DownLand);

kxPlAct_Dmg_SnailsDownLand::kxPlAct_Dmg_SnailsDownLand(kxPlayer* owner, kxPlayerActionManager* manager,
                                                       const char* name, int32_t priority)
    : kxPlAct_Dmg_DownLand(owner, manager, name, priority) {
  anmId = kAnm;
}

void kxPlAct_Dmg_SnailsDownLand::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlAct_Dmg_DownLand::Begin(previousId, previous);
  if (owner == nullptr || owner->GetActionManager().GetCurrentAction() != this) return;
  // The stage's fall hook runs for every snail landing (the plain landing
  // already ran it for a landing of down kind 2).
  const bool ran = owner->GetDownKind() == 2 && work1 != 0;
  if (!HitHas(29) && !ran) owner->OnLandedOnBack();
}

bool kxPlAct_Dmg_SnailsDownLand::Ctrl() {
  if (owner != nullptr && owner->IsAnmEnd()) owner->ChangeAction(kPlActDmgDown, 0);
  return true;
}
