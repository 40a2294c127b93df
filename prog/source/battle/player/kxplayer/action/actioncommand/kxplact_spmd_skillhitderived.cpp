#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_skillhitderived.h"

#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/action/kxspmdata.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_SPMD_SkillHitDerived, "kxPlAct_SPMD_SkillHitDerived", kxPlAct_SpecialMove_Decorator);

kxPlAct_SPMD_SkillHitDerived::kxPlAct_SPMD_SkillHitDerived(kxPlAct_SpecialMove* inner, kxPlayer* owner,
                                                           kxPlayerActionManager* manager, const char* name,
                                                           int32_t priority)
    : kxPlAct_SpecialMove_Decorator(inner, owner, manager, name, priority) {}

void kxPlAct_SPMD_SkillHitDerived::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  skillHit = 0;
  kxPlAct_SpecialMove_Decorator::Begin(previousId, previous);
}

bool kxPlAct_SPMD_SkillHitDerived::OnSkillHit() {
  if (skillHit != 0) return false;
  skillHit = 1;
  return DeriveOnSkillHit(hitDrvID);
}

bool kxPlAct_SPMD_SkillHitDerived::DeriveOnSkillHit(int32_t id) { return RequestFollowUp(manager, id, kRequestKind); }

bool kxPlAct_SPMD_SkillHitDerived::ReadParameters(const cmnXmlElement* element) {
  kxSpmData::ReadActionId(element, "hitDrvID", &hitDrvID);
  return true;
}
