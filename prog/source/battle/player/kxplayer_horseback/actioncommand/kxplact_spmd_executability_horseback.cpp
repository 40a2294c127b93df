#include "battle/player/kxplayer_horseback/actioncommand/kxplact_spmd_executability_horseback.h"

#include "battle/player/kxplayer_horseback/kxplayer_horsebackstyle.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_SPMD_Executability_Horseback, "kxPlAct_SPMD_Executability_Horseback",
                      kxPlAct_SpecialMove_Decorator);

kxPlAct_SPMD_Executability_Horseback::kxPlAct_SPMD_Executability_Horseback(kxPlAct_SpecialMove* inner, kxPlayer* owner,
                                                                           kxPlayerActionManager* manager,
                                                                           const char* name, int32_t priority)
    : kxPlAct_SpecialMove_Decorator(inner, owner, manager, name, priority),
      rider(IsKindOf<kxPlayer_HorsebackStyle>(owner)) {}

bool kxPlAct_SPMD_Executability_Horseback::IsExecutable(int32_t button) {
  if (rider != nullptr) {
    const bool riding = rider->IsRiding() != 0;
    if ((riding && executabilityMode == 2) || (!riding && executabilityMode == 1)) return false;
  }
  return CallInnerIsExecutable(button);
}
