#include "battle/player/kxpart3_player/wez/actioncommand/kxplact_3_wez_spmd_executability_stand.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_3_WEZ_SPMD_Executability_Stand, "kxPlAct_3_WEZ_SPMD_Executability_Stand",
                      kxPlAct_SpecialMove_Decorator);

kxPlAct_3_WEZ_SPMD_Executability_Stand::kxPlAct_3_WEZ_SPMD_Executability_Stand(kxPlAct_SpecialMove* inner,
                                                                               kxPlayer* owner,
                                                                               kxPlayerActionManager* manager,
                                                                               const char* name, int32_t priority)
    : kxPlAct_SpecialMove_Decorator(inner, owner, manager, name, priority) {}
