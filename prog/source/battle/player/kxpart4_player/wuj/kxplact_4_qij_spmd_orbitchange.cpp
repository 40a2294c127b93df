#include "battle/player/kxpart4_player/wuj/kxplact_4_qij_spmd_orbitchange.h"

#include "battle/player/kxpart4_player/qij/kxplayer_4_qij.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_4_QIJ_SPMD_OrbitChange, "kxPlAct_4_QIJ_SPMD_OrbitChange", kxPlAct_SpecialMove_Decorator);

kxPlAct_4_QIJ_SPMD_OrbitChange::kxPlAct_4_QIJ_SPMD_OrbitChange(kxPlAct_SpecialMove* inner, kxPlayer* owner,
                                                               kxPlayerActionManager* manager, const char* name,
                                                               int32_t priority)
    : kxPlAct_SpecialMove_Decorator(inner, owner, manager, name, priority), qij(IsKindOf<kxPlayer_4_QIJ>(owner)) {}

bool kxPlAct_4_QIJ_SPMD_OrbitChange::IsExecutable(int32_t button) {
  if (qij == nullptr || !qij->HasLiveBomb()) return false;
  return CallInnerIsExecutable(button);
}
