#include "battle/player/stand/kxplact_spmd_holddelay_stand.h"

#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/action/kxspmdata.h"
#include "battle/player/stand/kxcharacter_stand.h"
#include "battle/player/stand/kxstanddecorator.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_SPMD_HoldDelay_Stand, "kxPlAct_SPMD_HoldDelay_Stand", kxPlAct_SPMD_HoldDelay);

kxPlAct_SPMD_HoldDelay_Stand::kxPlAct_SPMD_HoldDelay_Stand(kxPlAct_SpecialMove* inner, kxPlayer* owner,
                                                           kxPlayerActionManager* manager, const char* name,
                                                           int32_t priority)
    : kxPlAct_SPMD_HoldDelay(inner, owner, manager, name, priority), stand(kxStandDecorator::StandOf(owner)) {}

bool kxPlAct_SPMD_HoldDelay_Stand::RequestDelayed(int32_t requestButton, bool force, bool cancelCheck) {
  if (changeOwner == 0) return kxPlAct_SPMD_HoldDelay::RequestDelayed(requestButton, force, cancelCheck);
  if (kxStandDecorator::InStandRush(stand)) {
    const int32_t id = StandRushDelayActID != 0 ? StandRushDelayActID : DelayedActID;
    return manager->RequestActionEx(id, requestButton, force, cancelCheck, kDelayedKind, GetStartFrame());
  }
  if (changeOwnerForcedPosPlayer == 1 && stand != nullptr) stand->ReturnToOwner();
  kxPlayerActionManager* ownerManager = kxStandDecorator::OwnerManager(stand);
  const int32_t id = DelayedOwnerActID != 0 ? DelayedOwnerActID : DelayedActID;
  return ownerManager != nullptr &&
         ownerManager->RequestActionEx(id, requestButton, force, cancelCheck, kDelayedKind, GetStartFrame());
}

bool kxPlAct_SPMD_HoldDelay_Stand::RequestForced(int32_t requestButton, bool force, bool cancelCheck) {
  int32_t id = ForcedActID != 0 ? ForcedActID : DelayedActID;
  if (changeOwner == 0)
    return manager->RequestActionEx(id, requestButton, force, cancelCheck, kForcedKind, GetStartFrame());
  if (ForcedOwnerActID != 0) id = ForcedOwnerActID;
  if (kxStandDecorator::InStandRush(stand)) {
    const int32_t rushId = StandRushForcedActID != 0  ? StandRushForcedActID
                           : StandRushDelayActID != 0 ? StandRushDelayActID
                                                      : id;
    return manager->RequestActionEx(rushId, requestButton, force, cancelCheck, kForcedKind, GetStartFrame());
  }
  if (changeOwnerForcedPosPlayer == 1 && stand != nullptr) stand->ReturnToOwner();
  kxPlayerActionManager* ownerManager = kxStandDecorator::OwnerManager(stand);
  return ownerManager != nullptr &&
         ownerManager->RequestActionEx(id, requestButton, force, cancelCheck, kForcedKind, GetStartFrame());
}

bool kxPlAct_SPMD_HoldDelay_Stand::RequestQuit(int32_t requestButton, bool force, bool cancelCheck) {
  kxPlayerActionManager* ownerManager = kxStandDecorator::OwnerManager(stand);
  if (changeOwner == 0 || ownerManager == nullptr) {
    if (QuitActID == 0) return kxStandDecorator::Fall(manager);
    return manager->RequestActionEx(QuitActID, requestButton, force, cancelCheck, kQuitKind, GetStartFrame());
  }
  kxStandDecorator::PrepareOwnerChange(stand, changeOwnerForcedPosPlayer);
  if (QuitActID != 0)
    return ownerManager->RequestActionEx(QuitActID, requestButton, force, cancelCheck, kQuitKind, GetStartFrame());
  kxStandDecorator::Fall(ownerManager);
  return kxStandDecorator::Fall(manager);
}

kxPlayerInput* kxPlAct_SPMD_HoldDelay_Stand::GetInputSource() {
  kxPlayer* source = stand != nullptr && stand->GetOwner() != nullptr ? stand->GetOwner() : owner;
  return source != nullptr ? &source->GetInput() : nullptr;
}

const kxPlayerInput* kxPlAct_SPMD_HoldDelay_Stand::GetInputSource() const {
  const kxPlayer* source = stand != nullptr && stand->GetOwner() != nullptr ? stand->GetOwner() : owner;
  return source != nullptr ? &source->GetInput() : nullptr;
}

bool kxPlAct_SPMD_HoldDelay_Stand::ReadParameters(const cmnXmlElement* element) {
  const bool result = kxPlAct_SPMD_HoldDelay::ReadParameters(element);
  kxSpmData::ReadBool(element, "changeOwner", &changeOwner);
  kxSpmData::ReadActionId(element, "ForcedOwnerActID", &ForcedOwnerActID);
  kxSpmData::ReadActionId(element, "DelayedOwnerActID", &DelayedOwnerActID);
  kxSpmData::ReadActionId(element, "StandRushForcedActID", &StandRushForcedActID);
  kxSpmData::ReadActionId(element, "StandRushDelayActID", &StandRushDelayActID);
  kxSpmData::ReadBool(element, "changeOwnerForcedPosPlayer", &changeOwnerForcedPosPlayer);
  return result;
}
