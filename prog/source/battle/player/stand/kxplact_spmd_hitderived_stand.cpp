#include "battle/player/stand/kxplact_spmd_hitderived_stand.h"

#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/action/kxspmdata.h"
#include "battle/player/stand/kxcharacter_stand.h"
#include "battle/player/stand/kxstanddecorator.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_SPMD_HitDerived_Stand, "kxPlAct_SPMD_HitDerived_Stand", kxPlAct_SPMD_HitDerived);

kxPlAct_SPMD_HitDerived_Stand::kxPlAct_SPMD_HitDerived_Stand(kxPlAct_SpecialMove* inner, kxPlayer* owner,
                                                             kxPlayerActionManager* manager, const char* name,
                                                             int32_t priority)
    : kxPlAct_SPMD_HitDerived(inner, owner, manager, name, priority), stand(kxStandDecorator::StandOf(owner)) {}

bool kxPlAct_SPMD_HitDerived_Stand::OnMotionEvent(int32_t kind, int32_t parameter) {
  if (!IsHitEvent(kind)) return kxPlAct_SpecialMove_Decorator::OnMotionEvent(kind, parameter);
  // The owner's cancel permission decides; a Stand without owner counts as
  // not having it.
  kxPlayerActionManager* ownerManager = kxStandDecorator::OwnerManager(stand);
  if (ownerManager == nullptr || !ownerManager->HasCancelFlag(kCancelBit)) {
    if (waitCancelFlag != 0) {
      waiting = 1;
      return kxPlAct_SpecialMove_Decorator::OnMotionEvent(kind, parameter);
    }
    if (checkFlg != 0) return kxPlAct_SpecialMove_Decorator::OnMotionEvent(kind, parameter);
  }
  derived = 1;
  if (changeOwner == 0 || ownerManager == nullptr) {
    RequestFollowUp(manager, hitDrvID, kRequestKind);
  } else {
    kxStandDecorator::PrepareOwnerChange(stand, changeOwnerForcedPosPlayer);
    RequestFollowUp(ownerManager, hitOwnerActID != 0 ? hitOwnerActID : hitDrvID, kRequestKind);
  }
  return true;
}

bool kxPlAct_SPMD_HitDerived_Stand::ReadParameters(const cmnXmlElement* element) {
  const bool result = kxPlAct_SPMD_HitDerived::ReadParameters(element);
  kxSpmData::ReadBool(element, "changeOwner", &changeOwner);
  kxSpmData::ReadActionId(element, "hitOwnerActID", &hitOwnerActID);
  kxSpmData::ReadBool(element, "changeOwnerForcedPosPlayer", &changeOwnerForcedPosPlayer);
  return result;
}
