#include "battle/player/kxpart5_player/jaq/actioncommand/kxplact_5_xoj_nmm1.h"

#include "battle/player/kxpart5_player/jaq/actioncommand/kxplact_5_xoj_follow.h"
#include "battle/player/kxpart5_player/jaq/kxstand_5_xoj.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_5_XOJ_NMM1, "kxPlAct_5_XOJ_NMM1", kxPlAct_SPM_HittingVariableLoop);

kxPlAct_5_XOJ_NMM1::kxPlAct_5_XOJ_NMM1(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                       int32_t priority)
    : kxPlAct_SPM_HittingVariableLoop(owner, manager, name, priority), stand(IsKindOf<kxStand_5_XOJ>(owner)) {}

void kxPlAct_5_XOJ_NMM1::OnEnterEd(zokxString state) {
  kxPlAct_SPM_HittingVariableLoop::OnEnterEd(state);
  kxXojFighterFollowsEnd(stand, endAnimationId, GetButtonStrength());
}

int32_t kxPlAct_5_XOJ_NMM1::UpdateSt(int32_t) {
  if (owner == nullptr || !owner->IsAnmEnd()) return 0;
  const kxPlayer* enemy = owner->GetEnemy();
  RequestState(enemy != nullptr && enemy->IsDownState() ? "Lp" : "Ed");
  return 0;
}
