#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_hitderived.h"

#include <cstring>

#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/action/kxspmdata.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_SPMD_HitDerived, "kxPlAct_SPMD_HitDerived", kxPlAct_SpecialMove);

kxPlAct_SPMD_HitDerived::kxPlAct_SPMD_HitDerived(kxPlAct_SpecialMove* inner, kxPlayer* owner,
                                                 kxPlayerActionManager* manager, const char* name, int32_t priority)
    : kxPlAct_SpecialMove_Decorator(inner, owner, manager, name, priority) {}

void kxPlAct_SPMD_HitDerived::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  derived = 0;
  waiting = 0;
  kxPlAct_SpecialMove_Decorator::Begin(previousId, previous);
}

bool kxPlAct_SPMD_HitDerived::OnMotionEvent(int32_t kind, int32_t parameter) {
  if (!IsHitEvent(kind)) return kxPlAct_SpecialMove_Decorator::OnMotionEvent(kind, parameter);
  if (!manager->HasCancelFlag(kCancelBit)) {
    if (waitCancelFlag != 0) {
      waiting = 1;
      return kxPlAct_SpecialMove_Decorator::OnMotionEvent(kind, parameter);
    }
    if (checkFlg != 0) return kxPlAct_SpecialMove_Decorator::OnMotionEvent(kind, parameter);
  }
  derived = 1;
  RequestFollowUp(manager, hitDrvID, kRequestKind);
  return true;
}

bool kxPlAct_SPMD_HitDerived::Ctrl() {
  const bool result = kxPlAct_SpecialMove_Decorator::Ctrl();
  if (!result) return false;
  // The request is made again every frame until the manager applies it.
  if (waiting != 0 && manager->HasCancelFlag(kCancelBit)) {
    derived = 1;
    RequestFollowUp(manager, hitDrvID, kRequestKind);
  }
  return true;
}

bool kxPlAct_SPMD_HitDerived::ReadParameters(const cmnXmlElement* element) {
  kxSpmData::ReadActionId(element, "hitDrvID", &hitDrvID);
  // "0" or "1"; any other text keeps the hit kind.
  if (const char* type = kxSpmData::FindText(element, "hitType")) {
    if (std::strcmp(type, "0") == 0) hitType = 0;
    if (std::strcmp(type, "1") == 0) hitType = 1;
  }
  kxSpmData::ReadBool(element, "checkFlg", &checkFlg);
  kxSpmData::ReadBool(element, "waitCancelFlag", &waitCancelFlag);
  return true;
}
