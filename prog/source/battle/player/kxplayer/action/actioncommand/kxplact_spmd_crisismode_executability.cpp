#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_crisismode_executability.h"

#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/action/kxspmdata.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_SPMD_CrisisMode_Executability, "kxPlAct_SPMD_CrisisMode_Executability",
                      kxPlAct_SpecialMove_Decorator);

kxPlAct_SPMD_CrisisMode_Executability::kxPlAct_SPMD_CrisisMode_Executability(kxPlAct_SpecialMove* inner,
                                                                             kxPlayer* owner,
                                                                             kxPlayerActionManager* manager,
                                                                             const char* name, int32_t priority)
    : kxPlAct_SpecialMove_Decorator(inner, owner, manager, name, priority) {}

bool kxPlAct_SPMD_CrisisMode_Executability::IsExecutable(int32_t button) {
  const int32_t state = owner != nullptr && owner->GetStyleWord() != 0 ? 2 : 1;
  if (execType == state) return false;
  return CallInnerIsExecutable(button);
}

bool kxPlAct_SPMD_CrisisMode_Executability::ReadParameters(const cmnXmlElement* element) {
  kxSpmData::ReadInt(element, "execType", &execType);
  return true;
}
