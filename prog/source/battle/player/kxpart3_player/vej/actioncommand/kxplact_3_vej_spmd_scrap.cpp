#include "battle/player/kxpart3_player/vej/actioncommand/kxplact_3_vej_spmd_scrap.h"

#include "battle/player/kxpart3_player/vej/kxplayer_3_vej.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_3_VEJ_SPMD_Scrap, "kxPlAct_3_VEJ_SPMD_Scrap", kxPlAct_SpecialMove_Decorator);

kxPlAct_3_VEJ_SPMD_Scrap::kxPlAct_3_VEJ_SPMD_Scrap(kxPlAct_SpecialMove* inner, kxPlayer* owner,
                                                   kxPlayerActionManager* manager, const char* name, int32_t priority)
    : kxPlAct_SpecialMove_Decorator(inner, owner, manager, name, priority), fighter(IsKindOf<kxPlayer_3_VEJ>(owner)) {}

void kxPlAct_3_VEJ_SPMD_Scrap::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlAct_SpecialMove_Decorator::Begin(previousId, previous);
  if (fighter == nullptr) return;
  zokxVector3 aim(0.0f, 0.0f, 0.0f);
  if (const kxPlayer* enemy = fighter->GetEnemy()) {
    aim = enemy->GetPositionRef();
    if (targetCoordName[0] != '\0') enemy->GetCoordPosition(&aim, targetCoordName);
  }
  fighter->SetJunkAim(aim);
}

bool kxPlAct_3_VEJ_SPMD_Scrap::IsExecutable(int32_t button) {
  if (fighter != nullptr && fighter->IsJunkReserved()) return false;
  return CallInnerIsExecutable(button);
}
