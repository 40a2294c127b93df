#include "battle/player/stand/kxplact_spmd_connect_stand.h"

#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/action/kxspmdata.h"
#include "battle/player/stand/kxcharacter_stand.h"
#include "battle/player/stand/kxstanddecorator.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_SPMD_Connect_Stand, "kxPlAct_SPMD_Connect_Stand", kxPlAct_SPMD_Connect);

kxPlAct_SPMD_Connect_Stand::kxPlAct_SPMD_Connect_Stand(kxPlAct_SpecialMove* inner, kxPlayer* owner,
                                                       kxPlayerActionManager* manager, const char* name,
                                                       int32_t priority)
    : kxPlAct_SPMD_Connect(inner, owner, manager, name, priority), stand(kxStandDecorator::StandOf(owner)) {}

bool kxPlAct_SPMD_Connect_Stand::Ctrl() {
  if (stand == nullptr || (!stand->IsAnmEnd() && connectWindowOpen == 0)) return kxPlAct_SpecialMove_Decorator::Ctrl();
  const int32_t strength = GetStrengthCode();
  if (changeOwner == 0) {
    const int32_t id = SelectByStrength(strength, connectActID, connectByStrength);
    if (id != 0)
      RequestFollowUp(manager, id, kRequestKind);
    else
      kxStandDecorator::Fall(manager);
  } else if (kxStandDecorator::InStandRush(stand)) {
    const int32_t id = SelectByStrength(strength, connectStandRushActID, standRushByStrength);
    if (id != 0)
      RequestFollowUp(manager, id, kRequestKind);
    else
      kxStandDecorator::Fall(manager);
  } else {
    kxStandDecorator::PrepareOwnerChange(stand, changeOwnerForcedPosPlayer);
    kxPlayerActionManager* ownerManager = kxStandDecorator::OwnerManager(stand);
    const int32_t id = SelectByStrength(strength, connectOwnerActID, ownerByStrength);
    if (id != 0) {
      RequestFollowUp(ownerManager, id, kRequestKind);
    } else {
      kxStandDecorator::Fall(ownerManager);
      kxStandDecorator::Fall(manager);
    }
  }
  return true;
}

bool kxPlAct_SPMD_Connect_Stand::IsConnectTarget(int32_t id) const {
  if (changeOwner != 0 && connectOwnerActID != 0) return id == connectOwnerActID;
  return kxPlAct_SPMD_Connect::IsConnectTarget(id);
}

bool kxPlAct_SPMD_Connect_Stand::ReadParameters(const cmnXmlElement* element) {
  const bool result = kxPlAct_SPMD_Connect::ReadParameters(element);
  kxSpmData::ReadBool(element, "changeOwner", &changeOwner);
  kxSpmData::ReadActionId(element, "connectOwnerActID", &connectOwnerActID);
  kxSpmData::ReadBool(element, "changeOwnerForcedPosPlayer", &changeOwnerForcedPosPlayer);
  kxSpmData::ReadActionId(element, "connectStandRushActID", &connectStandRushActID);
  const char* const ownerNames[4] = {"cActID_O_Atk_L", "cActID_O_Atk_M", "cActID_O_Atk_H", "cActID_O_Style"};
  const char* const rushNames[4] = {"cActID_S_Atk_L", "cActID_S_Atk_M", "cActID_S_Atk_H", "cActID_S_Style"};
  for (int32_t i = 0; i < 4; ++i) {
    kxSpmData::ReadActionId(element, ownerNames[i], &ownerByStrength[i]);
    kxSpmData::ReadActionId(element, rushNames[i], &standRushByStrength[i]);
  }
  return result;
}
