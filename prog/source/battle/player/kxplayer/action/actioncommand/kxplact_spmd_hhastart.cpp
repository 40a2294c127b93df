#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_hhastart.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_SPMD_HHAStart, "kxPlAct_SPMD_HHAStart", kxPlAct_SPMD_Direction);

kxPlAct_SPMD_HHAStart::kxPlAct_SPMD_HHAStart(kxPlAct_SpecialMove* inner, kxPlayer* owner,
                                             kxPlayerActionManager* manager, const char* name, int32_t priority)
    : kxPlAct_SPMD_Direction(inner, owner, manager, name, priority) {}
