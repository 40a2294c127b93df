#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_setexecuteflag.h"

#include "battle/player/kxplayer/action/kxspmdata.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_SPMD_SetExecuteFlag, "kxPlAct_SPMD_SetExecuteFlag", kxPlAct_SpecialMove_Decorator);

kxPlAct_SPMD_SetExecuteFlag::kxPlAct_SPMD_SetExecuteFlag(kxPlAct_SpecialMove* inner, kxPlayer* owner,
                                                         kxPlayerActionManager* manager, const char* name,
                                                         int32_t priority)
    : kxPlAct_SpecialMove_Decorator(inner, owner, manager, name, priority) {}

bool kxPlAct_SPMD_SetExecuteFlag::ReadParameters(const cmnXmlElement* element) {
  int32_t flags = 0;
  if (kxSpmData::ReadInt(element, "executeFlag", &flags)) SetConditionFlags(static_cast<uint32_t>(flags));
  return true;
}
