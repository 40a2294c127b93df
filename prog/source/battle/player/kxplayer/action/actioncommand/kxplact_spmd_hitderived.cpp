#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_hitderived.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_SPMD_HitDerived, "kxPlAct_SPMD_HitDerived", kxPlAct_SpecialMove);

kxPlAct_SPMD_HitDerived::kxPlAct_SPMD_HitDerived(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                                 int32_t priority)
    : kxPlAct_SpecialMove_Decorator(owner, manager, name, priority) {}
