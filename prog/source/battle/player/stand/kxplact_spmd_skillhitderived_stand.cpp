#include "battle/player/stand/kxplact_spmd_skillhitderived_stand.h"

#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/action/kxspmdata.h"
#include "battle/player/stand/kxcharacter_stand.h"
#include "battle/player/stand/kxstanddecorator.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_SPMD_SkillHitDerived_Stand, "kxPlAct_SPMD_SkillHitDerived_Stand",
                      kxPlAct_SPMD_SkillHitDerived);

kxPlAct_SPMD_SkillHitDerived_Stand::kxPlAct_SPMD_SkillHitDerived_Stand(kxPlAct_SpecialMove* inner, kxPlayer* owner,
                                                                       kxPlayerActionManager* manager, const char* name,
                                                                       int32_t priority)
    : kxPlAct_SPMD_SkillHitDerived(inner, owner, manager, name, priority), stand(kxStandDecorator::StandOf(owner)) {}

bool kxPlAct_SPMD_SkillHitDerived_Stand::RequestDerived(int32_t id) {
  kxPlayerActionManager* ownerManager = kxStandDecorator::OwnerManager(stand);
  if (changeOwner == 0 || ownerManager == nullptr) return RequestFollowUp(manager, id, kRequestKind);
  kxStandDecorator::PrepareOwnerChange(stand, changeOwnerForcedPosPlayer);
  return RequestFollowUp(ownerManager, hitOwnerActID != 0 ? hitOwnerActID : id, kRequestKind);
}

bool kxPlAct_SPMD_SkillHitDerived_Stand::ReadParameters(const cmnXmlElement* element) {
  const bool result = kxPlAct_SPMD_SkillHitDerived::ReadParameters(element);
  kxSpmData::ReadBool(element, "changeOwner", &changeOwner);
  kxSpmData::ReadActionId(element, "hitOwnerActID", &hitOwnerActID);
  kxSpmData::ReadBool(element, "changeOwnerForcedPosPlayer", &changeOwnerForcedPosPlayer);
  return result;
}
