#include "battle/player/kxpart3_player/vej/actioncommand/kxplact_3_vej_spmd_scrap.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_3_VEJ_SPMD_Scrap, "kxPlAct_3_VEJ_SPMD_Scrap", kxPlAct_SpecialMove_Decorator);

kxPlAct_3_VEJ_SPMD_Scrap::kxPlAct_3_VEJ_SPMD_Scrap(kxPlAct_SpecialMove* inner, kxPlayer* owner,
                                                   kxPlayerActionManager* manager, const char* name, int32_t priority)
    : kxPlAct_SpecialMove_Decorator(inner, owner, manager, name, priority) {}
