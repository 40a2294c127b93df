#include "battle/player/stand/kxplact_spmd_touchderived_stand.h"

#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/action/kxspmdata.h"
#include "battle/player/stand/kxcharacter_stand.h"
#include "battle/player/stand/kxstanddecorator.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_SPMD_TouchDerived_Stand, "kxPlAct_SPMD_TouchDerived_Stand", kxPlAct_SPMD_TouchDerived);

kxPlAct_SPMD_TouchDerived_Stand::kxPlAct_SPMD_TouchDerived_Stand(kxPlAct_SpecialMove* inner, kxPlayer* owner,
                                                                 kxPlayerActionManager* manager, const char* name,
                                                                 int32_t priority)
    : kxPlAct_SPMD_TouchDerived(inner, owner, manager, name, priority), stand(kxStandDecorator::StandOf(owner)) {}

bool kxPlAct_SPMD_TouchDerived_Stand::OnMotionEvent(int32_t kind, int32_t parameter) {
  if (kind != touchType || touchDrvID == 0) return kxPlAct_SpecialMove_Decorator::OnMotionEvent(kind, parameter);
  if (changeOwner == 0) {
    RequestFollowUp(manager, touchDrvID, kRequestKind);
  } else if (kxStandDecorator::InStandRush(stand)) {
    if (touchStandRushActID != 0)
      RequestFollowUp(manager, touchStandRushActID, kRequestKind);
    else
      kxStandDecorator::Fall(manager);
  } else {
    kxStandDecorator::PrepareOwnerChange(stand, changeOwnerForcedPosPlayer);
    RequestFollowUp(kxStandDecorator::OwnerManager(stand), touchOwnerActID != 0 ? touchOwnerActID : touchDrvID,
                    kRequestKind);
  }
  return true;
}

bool kxPlAct_SPMD_TouchDerived_Stand::ReadParameters(const cmnXmlElement* element) {
  const bool result = kxPlAct_SPMD_TouchDerived::ReadParameters(element);
  kxSpmData::ReadBool(element, "changeOwner", &changeOwner);
  kxSpmData::ReadActionId(element, "touchOwnerActID", &touchOwnerActID);
  kxSpmData::ReadBool(element, "changeOwnerForcedPosPlayer", &changeOwnerForcedPosPlayer);
  kxSpmData::ReadActionId(element, "touchStandRushActID", &touchStandRushActID);
  return result;
}
