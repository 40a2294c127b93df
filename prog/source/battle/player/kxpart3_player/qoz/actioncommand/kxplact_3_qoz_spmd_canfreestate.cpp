#include "battle/player/kxpart3_player/qoz/actioncommand/kxplact_3_qoz_spmd_canfreestate.h"

#include "battle/player/kxpart3_player/qoz/kxplayer_3_qoz.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_3_QOZ_SPMD_CanFreeState, "kxPlAct_3_QOZ_SPMD_CanFreeState",
                      kxPlAct_SpecialMove_Decorator);

kxPlAct_3_QOZ_SPMD_CanFreeState::kxPlAct_3_QOZ_SPMD_CanFreeState(kxPlAct_SpecialMove* inner, kxPlayer* owner,
                                                                 kxPlayerActionManager* manager, const char* name,
                                                                 int32_t priority)
    : kxPlAct_SpecialMove_Decorator(inner, owner, manager, name, priority), fighter(IsKindOf<kxPlayer_3_QOZ>(owner)) {}

bool kxPlAct_3_QOZ_SPMD_CanFreeState::IsExecutable(int32_t button) {
  const bool inner = CallInnerIsExecutable(button);
  if (!inner || fighter == nullptr) return inner;
  return fighter->freeState != 0;
}

void kxPlAct_3_QOZ_SPMD_CanFreeState::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlAct_SpecialMove_Decorator::Begin(previousId, previous);
  if (fighter != nullptr) fighter->freeState = 0;
}
