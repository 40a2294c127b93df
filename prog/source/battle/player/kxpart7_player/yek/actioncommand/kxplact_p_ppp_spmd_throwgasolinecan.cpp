#include "battle/player/kxpart7_player/yek/actioncommand/kxplact_p_ppp_spmd_throwgasolinecan.h"

#include "battle/player/kxpart7_player/yek/actioncommand/kxpppactionsupport.h"
#include "battle/player/kxpart7_player/yek/kxplayer_p_ppp.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_P_PPP_SPMD_ThrowGasolineCan, "kxPlAct_P_PPP_SPMD_ThrowGasolineCan",
                      kxPlAct_SpecialMove_Decorator);

kxPlAct_P_PPP_SPMD_ThrowGasolineCan::kxPlAct_P_PPP_SPMD_ThrowGasolineCan(kxPlAct_SpecialMove* inner, kxPlayer* owner,
                                                                         kxPlayerActionManager* manager,
                                                                         const char* name, int32_t priority)
    : kxPlAct_SpecialMove_Decorator(inner, owner, manager, name, priority), player(kxPppOf(owner)) {}

bool kxPlAct_P_PPP_SPMD_ThrowGasolineCan::IsExecutable(int32_t button) {
  if (player == nullptr || !player->CanThrowGasolineCan()) return false;
  return CallInnerIsExecutable(button);
}

bool kxPlAct_P_PPP_SPMD_ThrowGasolineCan::OnMotionEvent(int32_t kind, int32_t parameter) {
  constexpr int32_t kSkillObjectCreated = 18;
  if (kind == kSkillObjectCreated && player != nullptr) player->OnGasolineCanThrown(parameter);
  return kxPlAct_SpecialMove_Decorator::OnMotionEvent(kind, parameter);
}
