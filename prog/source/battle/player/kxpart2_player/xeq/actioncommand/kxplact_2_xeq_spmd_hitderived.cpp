#include "battle/player/kxpart2_player/xeq/actioncommand/kxplact_2_xeq_spmd_hitderived.h"

#include <cstring>

#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/action/kxspmdata.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_2_XEQ_SPMD_HitDerived, "kxPlAct_2_XEQ_SPMD_HitDerived", kxPlAct_SpecialMove_Decorator);

kxPlAct_2_XEQ_SPMD_HitDerived::kxPlAct_2_XEQ_SPMD_HitDerived(kxPlAct_SpecialMove* inner, kxPlayer* owner,
                                                             kxPlayerActionManager* manager, const char* name,
                                                             int32_t priority)
    : kxPlAct_SpecialMove_Decorator(inner, owner, manager, name, priority) {}

bool kxPlAct_2_XEQ_SPMD_HitDerived::RequestDerived() {
  const int32_t button = GetMoveButton();
  if (manager->RequestActionEx(hitDrvID1, button, true, false, kRequestKind, GetStartFrame())) return true;
  return manager->RequestActionEx(hitDrvID2, button, true, false, kRequestKind, GetStartFrame());
}

void kxPlAct_2_XEQ_SPMD_HitDerived::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  ready = 0;
  kxPlAct_SpecialMove_Decorator::Begin(previousId, previous);
}

bool kxPlAct_2_XEQ_SPMD_HitDerived::OnMotionEvent(int32_t kind, int32_t parameter) {
  const bool trigger = (hitType == 0 && kind == 0) || (hitType == 1 && kind == 1);
  if (!trigger) return kxPlAct_SpecialMove_Decorator::OnMotionEvent(kind, parameter);
  if (manager->HasCancelFlag(kDerivedWindow)) {
    RequestDerived();
    return true;
  }
  if (waitCancelFlag != 0) {
    ready = 1;
    return kxPlAct_SpecialMove_Decorator::OnMotionEvent(kind, parameter);
  }
  if (checkFlg != 0) return kxPlAct_SpecialMove_Decorator::OnMotionEvent(kind, parameter);
  RequestDerived();
  return true;
}

bool kxPlAct_2_XEQ_SPMD_HitDerived::Ctrl() {
  if (!kxPlAct_SpecialMove_Decorator::Ctrl()) return false;
  if (ready != 0 && manager->HasCancelFlag(kDerivedWindow)) RequestDerived();
  return true;
}

bool kxPlAct_2_XEQ_SPMD_HitDerived::ReadParameters(const cmnXmlElement* element) {
  kxSpmData::ReadActionId(element, "hitDrvID1", &hitDrvID1);
  kxSpmData::ReadActionId(element, "hitDrvID2", &hitDrvID2);
  if (const char* type = kxSpmData::FindText(element, "hitType")) {
    if (std::strcmp(type, "0") == 0) hitType = 0;
    if (std::strcmp(type, "1") == 0) hitType = 1;
  }
  kxSpmData::ReadBool(element, "checkFlg", &checkFlg);
  kxSpmData::ReadBool(element, "waitCancelFlag", &waitCancelFlag);
  return true;
}
