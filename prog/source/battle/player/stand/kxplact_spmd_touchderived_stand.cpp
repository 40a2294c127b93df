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
  const int32_t moveButton = GetInner() != nullptr ? GetInner()->GetButton() : button;
  const int32_t startFrame = GetStartFrame();
  if (changeOwner == 0) {
    kxStandDecorator::Request(manager, touchDrvID, moveButton, kRequestKind, startFrame);
  } else if (kxStandDecorator::InStandRush(stand)) {
    if (touchStandRushActID != 0)
      kxStandDecorator::Request(manager, touchStandRushActID, moveButton, kRequestKind, startFrame);
    else
      kxStandDecorator::Fall(manager);
  } else {
    kxStandDecorator::PrepareOwnerChange(stand, changeOwnerForcedPosPlayer);
    kxStandDecorator::Request(kxStandDecorator::OwnerManager(stand),
                              touchOwnerActID != 0 ? touchOwnerActID : touchDrvID, moveButton, kRequestKind,
                              startFrame);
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
