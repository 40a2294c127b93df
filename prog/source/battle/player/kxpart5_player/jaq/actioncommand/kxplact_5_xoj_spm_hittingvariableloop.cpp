#include "battle/player/kxpart5_player/jaq/actioncommand/kxplact_5_xoj_spm_hittingvariableloop.h"

#include "battle/player/kxpart5_player/jaq/actioncommand/kxplact_5_xoj_follow.h"
#include "battle/player/kxpart5_player/jaq/kxstand_5_xoj.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_5_XOJ_SPM_HittingVariableLoop, "kxPlAct_5_XOJ_SPM_HittingVariableLoop",
                      kxPlAct_SPM_HittingVariableLoop);

kxPlAct_5_XOJ_SPM_HittingVariableLoop::kxPlAct_5_XOJ_SPM_HittingVariableLoop(kxPlayer* owner,
                                                                             kxPlayerActionManager* manager,
                                                                             const char* name, int32_t priority)
    : kxPlAct_SPM_HittingVariableLoop(owner, manager, name, priority), stand(IsKindOf<kxStand_5_XOJ>(owner)) {}

void kxPlAct_5_XOJ_SPM_HittingVariableLoop::OnEnterEd(zokxString state) {
  kxPlAct_SPM_HittingVariableLoop::OnEnterEd(state);
  kxXojFighterFollowsEnd(stand, endAnimationId, GetButtonStrength());
}
