#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_touchderived.h"

#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/action/kxspmdata.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_SPMD_TouchDerived, "kxPlAct_SPMD_TouchDerived", kxPlAct_SpecialMove);

namespace {
constexpr int32_t kLandedEvent = 9;
}  // namespace

kxPlAct_SPMD_TouchDerived::kxPlAct_SPMD_TouchDerived(kxPlAct_SpecialMove* inner, kxPlayer* owner,
                                                     kxPlayerActionManager* manager, const char* name, int32_t priority)
    : kxPlAct_SpecialMove_Decorator(inner, owner, manager, name, priority) {}

void kxPlAct_SPMD_TouchDerived::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlAct_SpecialMove_Decorator::Begin(previousId, previous);
  if (touchCheck != 0 && touchType == kLandedEvent && owner != nullptr &&
      owner->GetGroundState() != kxCharacterBase::kInAir)
    OnMotionEvent(kLandedEvent, 0);
  touched = 0;
}

bool kxPlAct_SPMD_TouchDerived::OnMotionEvent(int32_t kind, int32_t parameter) {
  if (kind != touchType || touchDrvID == 0) return kxPlAct_SpecialMove_Decorator::OnMotionEvent(kind, parameter);
  touched = 1;
  RequestFollowUp(manager, touchDrvID, kRequestKind);
  return true;
}

bool kxPlAct_SPMD_TouchDerived::ReadParameters(const cmnXmlElement* element) {
  kxSpmData::ReadActionId(element, "touchDrvID", &touchDrvID);
  kxSpmData::ReadInt(element, "touchType", &touchType);
  kxSpmData::ReadBool(element, "touchCheck", &touchCheck);
  return true;
}
