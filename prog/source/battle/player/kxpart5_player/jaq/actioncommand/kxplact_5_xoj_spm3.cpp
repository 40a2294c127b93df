#include "battle/player/kxpart5_player/jaq/actioncommand/kxplact_5_xoj_spm3.h"

#include "battle/player/kxpart5_player/jaq/actioncommand/kxplact_5_xoj_follow.h"
#include "battle/player/kxpart5_player/jaq/kxstand_5_xoj.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_damage.h"
#include "battle/skill/kxgameobjectskill.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_5_XOJ_SPM3, "kxPlAct_5_XOJ_SPM3", kxPlAct_SPM_SLE);

kxPlAct_5_XOJ_SPM3::kxPlAct_5_XOJ_SPM3(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                       int32_t priority)
    : kxPlAct_SPM_SLE(owner, manager, name, priority), stand(IsKindOf<kxStand_5_XOJ>(owner)) {}

void kxPlAct_5_XOJ_SPM3::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlAct_SPM_SLE::Begin(previousId, previous);
  if (stand != nullptr) stand->FinishHold();
}

void kxPlAct_5_XOJ_SPM3::End(int32_t nextId, kxPlayerActionCommand* next) {
  kxPlAct_SPM_SLE::End(nextId, next);
  if (stand != nullptr && IsKindOf<kxPlAct_Damage>(next) != nullptr) stand->DropHold();
}

bool kxPlAct_5_XOJ_SPM3::OnMotionEvent(int32_t kind, int32_t parameter) {
  if (kind == kSkillLaunchedEvent && stand != nullptr) {
    const int32_t launched = stand->GetLastSkillObjectId();
    const kxGameObjectSkill* skill = launched >= 0 ? FindSkillObject(launched) : nullptr;
    if (skill != nullptr && skill->GetSkillIdHash() == kxStand_5_XOJ::kHeldSkillKey)
      stand->StartHold(launched, GetButton());
  }
  return kxPlAct_SPM_SLE::OnMotionEvent(kind, parameter);
}

void kxPlAct_5_XOJ_SPM3::OnEnterLp(zokxString state) {
  kxPlAct_SPM_SLE::OnEnterLp(state);
  if (stand != nullptr) stand->LaunchHeld();
}

void kxPlAct_5_XOJ_SPM3::OnEnterEd(zokxString state) {
  kxPlAct_SPM_SLE::OnEnterEd(state);
  kxXojFighterFollowsEnd(stand, endAnimationId, GetButtonStrength() | GetAttackFlags());
  if (stand != nullptr) stand->EndHold();
}
