#include "battle/player/kxpart7_player/yek/actioncommand/kxplact_v_vvv_spmd_hitderived.h"

#include "battle/player/kxpart7_player/yek/kxstand_v_vvv.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_V_VVV_SPMD_HitDerived, "kxPlAct_V_VVV_SPMD_HitDerived", kxPlAct_SPMD_HitDerived);

kxPlAct_V_VVV_SPMD_HitDerived::kxPlAct_V_VVV_SPMD_HitDerived(kxPlAct_SpecialMove* inner, kxPlayer* owner,
                                                             kxPlayerActionManager* manager, const char* name,
                                                             int32_t priority)
    : kxPlAct_SPMD_HitDerived_Stand(inner, owner, manager, name, priority), companion(IsKindOf<kxStand_V_VVV>(owner)) {
  stand = companion;
}
