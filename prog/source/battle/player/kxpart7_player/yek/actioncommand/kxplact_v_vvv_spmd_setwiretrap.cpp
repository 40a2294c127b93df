#include "battle/player/kxpart7_player/yek/actioncommand/kxplact_v_vvv_spmd_setwiretrap.h"

#include "battle/player/kxpart7_player/yek/kxplayer_p_ppp.h"
#include "battle/player/kxpart7_player/yek/kxstand_v_vvv.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_V_VVV_SPMD_SetWireTrap, "kxPlAct_V_VVV_SPMD_SetWireTrap", kxPlAct_SpecialMove_Decorator);

namespace {
constexpr int32_t kVvvSkillLaunchedEvent = 18;
}  // namespace

kxPlAct_V_VVV_SPMD_SetWireTrap::kxPlAct_V_VVV_SPMD_SetWireTrap(kxPlAct_SpecialMove* inner, kxPlayer* owner,
                                                               kxPlayerActionManager* manager, const char* name,
                                                               int32_t priority)
    : kxPlAct_SpecialMove_Decorator(inner, owner, manager, name, priority), companion(IsKindOf<kxStand_V_VVV>(owner)) {}

bool kxPlAct_V_VVV_SPMD_SetWireTrap::IsExecutable(int32_t button) {
  // Without an owner the inner move decides alone.
  kxPlayer_P_PPP* rider = companion != nullptr ? companion->GetTypedOwner() : nullptr;
  if (rider != nullptr && !rider->CanPlaceWireTrap()) return false;
  return CallInnerIsExecutable(button);
}

bool kxPlAct_V_VVV_SPMD_SetWireTrap::OnMotionEvent(int32_t kind, int32_t parameter) {
  if (kind == kVvvSkillLaunchedEvent && companion != nullptr)
    if (kxPlayer_P_PPP* rider = companion->GetTypedOwner()) rider->OnWireTrapPlaced(parameter);
  return kxPlAct_SpecialMove_Decorator::OnMotionEvent(kind, parameter);
}
