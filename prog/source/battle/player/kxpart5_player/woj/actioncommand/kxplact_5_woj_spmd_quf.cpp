#include "battle/player/kxpart5_player/woj/actioncommand/kxplact_5_woj_spmd_quf.h"

#include "battle/player/kxpart5_player/woj/kxplayer_5_woj.h"
#include "battle/player/kxplayer/action/kxspmdata.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_5_WOJ_SPMD_Quf, "kxPlAct_5_WOJ_SPMD_Quf", kxPlAct_SpecialMove_Decorator);

kxPlAct_5_WOJ_SPMD_Quf::kxPlAct_5_WOJ_SPMD_Quf(kxPlAct_SpecialMove* inner, kxPlayer* owner,
                                               kxPlayerActionManager* manager, const char* name, int32_t priority)
    : kxPlAct_SpecialMove_Decorator(inner, owner, manager, name, priority), woj(IsKindOf<kxPlayer_5_WOJ>(owner)) {}

bool kxPlAct_5_WOJ_SPMD_Quf::IsExecutable(int32_t button) {
  if (woj != nullptr) {
    if (woj->GetPartnerMode() == 1) {
      if (execType == 2 || woj->IsTrapActive()) return false;
    } else if (execType == 1) {
      return false;
    }
  }
  return CallInnerIsExecutable(button);
}

bool kxPlAct_5_WOJ_SPMD_Quf::ReadParameters(const cmnXmlElement* element) {
  kxSpmData::ReadInt(element, "execType", &execType);
  return true;
}
