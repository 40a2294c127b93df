#include "battle/player/kxpart3_player/vuz/actioncommand/kxplact_3_vuz_spmd_executability.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_3_VUZ_SPMD_Executability, "kxPlAct_3_VUZ_SPMD_Executability",
                      kxPlAct_SpecialMove_Decorator);

kxPlAct_3_VUZ_SPMD_Executability::kxPlAct_3_VUZ_SPMD_Executability(kxPlAct_SpecialMove* inner, kxPlayer* owner,
                                                                   kxPlayerActionManager* manager, const char* name,
                                                                   int32_t priority)
    : kxPlAct_SpecialMove_Decorator(inner, owner, manager, name, priority) {}
