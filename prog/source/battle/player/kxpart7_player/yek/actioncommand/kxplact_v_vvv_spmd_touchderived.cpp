#include "battle/player/kxpart7_player/yek/actioncommand/kxplact_v_vvv_spmd_touchderived.h"

#include "battle/player/kxpart7_player/yek/kxstand_v_vvv.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_V_VVV_SPMD_TouchDerived, "kxPlAct_V_VVV_SPMD_TouchDerived", kxPlAct_SPMD_TouchDerived);

kxPlAct_V_VVV_SPMD_TouchDerived::kxPlAct_V_VVV_SPMD_TouchDerived(kxPlAct_SpecialMove* inner, kxPlayer* owner,
                                                                 kxPlayerActionManager* manager, const char* name,
                                                                 int32_t priority)
    : kxPlAct_SPMD_TouchDerived_Stand(inner, owner, manager, name, priority),
      companion(IsKindOf<kxStand_V_VVV>(owner)) {
  stand = companion;
}

bool kxPlAct_V_VVV_SPMD_TouchDerived::OnMotionEvent(int32_t kind, int32_t parameter) {
  if (companion == nullptr || companion->GetOwner() != nullptr || changeOwner == 0)
    return kxPlAct_SPMD_TouchDerived_Stand::OnMotionEvent(kind, parameter);
  // No owner to hand the follow-up to: the companion's own follow-up.
  const int32_t kept = changeOwner;
  changeOwner = 0;
  const bool result = kxPlAct_SPMD_TouchDerived_Stand::OnMotionEvent(kind, parameter);
  changeOwner = kept;
  return result;
}
