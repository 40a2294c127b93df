#include "battle/player/kxpart4_player/xuv/actioncommand/kxplact_d_ddd_spmd_standattackreset.h"

#include "battle/player/kxpart4_player/xuv/kxplayer_d_ddd.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_D_DDD_SPMD_StandAttackReset, "kxPlAct_D_DDD_SPMD_StandAttackReset",
                      kxPlAct_SpecialMove_Decorator);

kxPlAct_D_DDD_SPMD_StandAttackReset::kxPlAct_D_DDD_SPMD_StandAttackReset(kxPlAct_SpecialMove* inner,
                                                                         kxPlayer_D_DDD* owner,
                                                                         kxPlayerActionManager* manager,
                                                                         const char* name, int32_t priority)
    : kxPlAct_SpecialMove_Decorator(inner, owner, manager, name, priority), fighter(owner) {}

void kxPlAct_D_DDD_SPMD_StandAttackReset::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  // The move starts first; then the objects that replaced units go and
  // every queued order is dropped.
  kxPlAct_SpecialMove_Decorator::Begin(previousId, previous);
  if (fighter != nullptr) fighter->Units().ClearOrders();
}
