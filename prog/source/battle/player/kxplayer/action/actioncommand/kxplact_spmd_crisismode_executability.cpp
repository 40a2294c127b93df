#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_crisismode_executability.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_SPMD_CrisisMode_Executability, "kxPlAct_SPMD_CrisisMode_Executability",
                      kxPlAct_SpecialMove_Decorator);

kxPlAct_SPMD_CrisisMode_Executability::kxPlAct_SPMD_CrisisMode_Executability(kxPlayer* owner,
                                                                             kxPlayerActionManager* manager,
                                                                             const char* name, int32_t priority)
    : kxPlAct_SpecialMove_Decorator(owner, manager, name, priority) {}
