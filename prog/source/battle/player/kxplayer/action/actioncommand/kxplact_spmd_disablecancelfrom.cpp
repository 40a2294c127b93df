#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_disablecancelfrom.h"

#include "battle/player/kxplayer/action/kxspmdata.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_SPMD_DisableCancelFrom, "kxPlAct_SPMD_DisableCancelFrom", kxPlAct_SpecialMove_Decorator);

kxPlAct_SPMD_DisableCancelFrom::kxPlAct_SPMD_DisableCancelFrom(kxPlAct_SpecialMove* inner, kxPlayer* owner,
                                                               kxPlayerActionManager* manager, const char* name,
                                                               int32_t priority)
    : kxPlAct_SpecialMove_Decorator(inner, owner, manager, name, priority) {}

bool kxPlAct_SPMD_DisableCancelFrom::CanStart(int32_t currentId) {
  if (fromNormalAttack != 0 && currentId >= 49 && currentId <= 51) return false;
  if (fromNormalMove != 0 && currentId >= 52 && currentId <= 66) return false;
  return kxPlAct_SpecialMove_Decorator::CanStart(currentId);
}

bool kxPlAct_SPMD_DisableCancelFrom::ReadParameters(const cmnXmlElement* element) {
  kxSpmData::ReadBool(element, "NA", &fromNormalAttack);
  kxSpmData::ReadBool(element, "NMM", &fromNormalMove);
  return true;
}
