#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_disablecancelfrom.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_SPMD_DisableCancelFrom, "kxPlAct_SPMD_DisableCancelFrom", kxPlAct_SpecialMove_Decorator);

kxPlAct_SPMD_DisableCancelFrom::kxPlAct_SPMD_DisableCancelFrom(kxPlAct_SpecialMove* inner, kxPlayer* owner,
                                                               kxPlayerActionManager* manager, const char* name,
                                                               int32_t priority)
    : kxPlAct_SpecialMove_Decorator(inner, owner, manager, name, priority) {}
