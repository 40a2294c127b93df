#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_collapse.h"

#include "battle/player/kxplayer.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_Dmg_Collapse, "kxPlAct_Dmg_Collapse", kxPlAct_Damage);

kxPlAct_Dmg_Collapse::kxPlAct_Dmg_Collapse(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                           int32_t priority)
    : kxPlAct_Damage(owner, manager, name, priority) {
  anmId = 239;
}

void kxPlAct_Dmg_Collapse::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlAct_Damage::Begin(previousId, previous);
  if (owner == nullptr) return;
  owner->GetMovement().forwardSpeed = RowHorizontalSpeed();
  owner->RestartFriction();
  if (!PlayOrFallBack(anmId)) return;
  FaceAlongDuelAxis(1, 1);
  owner->GetMovement().gravity = kFallGravity;
}

bool kxPlAct_Dmg_Collapse::Ctrl() {
  if (owner != nullptr && owner->IsAnmEnd()) owner->ChangeAction(kPlActDmgDown, 0);
  return true;
}
