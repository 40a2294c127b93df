#include "battle/player/kxpart2_player/xeq/actioncommand/kxplact_2_xeq_spmd_executability.h"

#include "battle/player/kxpart2_player/xeq/kxplayer_2_xeq.h"
#include "battle/player/kxplayer/action/kxspmdata.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_2_XEQ_SPMD_Executability, "kxPlAct_2_XEQ_SPMD_Executability",
                      kxPlAct_SpecialMove_Decorator);

kxPlAct_2_XEQ_SPMD_Executability::kxPlAct_2_XEQ_SPMD_Executability(kxPlAct_SpecialMove* inner, kxPlayer* owner,
                                                                   kxPlayerActionManager* manager, const char* name,
                                                                   int32_t priority)
    : kxPlAct_SpecialMove_Decorator(inner, owner, manager, name, priority), xeq(IsKindOf<kxPlayer_2_XEQ>(owner)) {}

bool kxPlAct_2_XEQ_SPMD_Executability::IsExecutable(int32_t button) {
  const bool ultimate = xeq != nullptr && xeq->ultimateActive != 0;
  const int32_t mode = xeq != nullptr ? xeq->GetModeState() : 0;
  if (ultimate) return execType == 4 && CallInnerIsExecutable(button);
  if (execType == 4) return false;
  if (execType == 2) return mode == 1 && CallInnerIsExecutable(button);
  if (execType == 3) return mode == 2 && CallInnerIsExecutable(button);
  return CallInnerIsExecutable(button);
}

bool kxPlAct_2_XEQ_SPMD_Executability::ReadParameters(const cmnXmlElement* element) {
  kxSpmData::ReadInt(element, "execType", &execType);
  return true;
}
