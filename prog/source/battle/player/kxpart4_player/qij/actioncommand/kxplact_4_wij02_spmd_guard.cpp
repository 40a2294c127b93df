#include "battle/player/kxpart4_player/qij/actioncommand/kxplact_4_wij02_spmd_guard.h"

#include "battle/player/kxpart4_player/qij/kxstand_4_wij02.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_4_WIJ02_SPMD_Guard, "kxPlAct_4_WIJ02_SPMD_Guard", kxPlAct_SpecialMove_Decorator);

kxPlAct_4_WIJ02_SPMD_Guard::kxPlAct_4_WIJ02_SPMD_Guard(kxPlAct_SpecialMove* inner, kxPlayer* owner,
                                                       kxPlayerActionManager* manager, const char* name,
                                                       int32_t priority)
    : kxPlAct_SpecialMove_Decorator(inner, owner, manager, name, priority) {}

bool kxPlAct_4_WIJ02_SPMD_Guard::IsExecutable(int32_t button) {
  const auto* stand = owner != nullptr ? IsKindOf<kxStand_4_WIJ02>(owner->GetStand()) : nullptr;
  if (stand != nullptr && stand->IsGuardOn()) return false;
  return CallInnerIsExecutable(button);
}
