#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_holddelay.h"

#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/action/kxspmdata.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_SPMD_HoldDelay, "kxPlAct_SPMD_HoldDelay", kxPlAct_SpecialMove_Decorator);

kxPlAct_SPMD_HoldDelay::kxPlAct_SPMD_HoldDelay(kxPlAct_SpecialMove* inner, kxPlayer* owner,
                                               kxPlayerActionManager* manager, const char* name, int32_t priority)
    : kxPlAct_SpecialMove_Decorator(inner, owner, manager, name, priority) {}

bool kxPlAct_SPMD_HoldDelay::ReadParameters(const cmnXmlElement* element) {
  kxSpmData::ReadActionId(element, "DelayedActID", &DelayedActID);
  kxSpmData::ReadActionId(element, "ForcedActID", &ForcedActID);
  kxSpmData::ReadActionId(element, "QuitActID", &QuitActID);
  kxSpmData::ReadInt(element, "minDelay", &minDelay);
  kxSpmData::ReadInt(element, "maxDelay", &maxDelay);
  kxSpmData::ReadInt(element, "QuitActButton", &QuitActButton);
  kxSpmData::ReadBool(element, "leverKeep", &leverKeep);
  return true;
}

bool kxPlAct_SPMD_HoldDelay::RequestDelayed(int32_t requestButton, bool force, bool cancelCheck) {
  return manager->RequestActionEx(DelayedActID, requestButton, force, cancelCheck, kDelayedKind, GetStartFrame());
}

bool kxPlAct_SPMD_HoldDelay::RequestForced(int32_t requestButton, bool force, bool cancelCheck) {
  const int32_t id = ForcedActID != 0 ? ForcedActID : DelayedActID;
  return manager->RequestActionEx(id, requestButton, force, cancelCheck, kForcedKind, GetStartFrame());
}

bool kxPlAct_SPMD_HoldDelay::RequestQuit(int32_t requestButton, bool force, bool cancelCheck) {
  if (QuitActID == 0) return manager->RequestFallOrFallback();
  return manager->RequestActionEx(QuitActID, requestButton, force, cancelCheck, kQuitKind, GetStartFrame());
}

kxPlayerInput* kxPlAct_SPMD_HoldDelay::GetInputSource() { return owner != nullptr ? &owner->GetInput() : nullptr; }

const kxPlayerInput* kxPlAct_SPMD_HoldDelay::GetInputSource() const {
  return owner != nullptr ? &static_cast<const kxPlayer*>(owner)->GetInput() : nullptr;
}
