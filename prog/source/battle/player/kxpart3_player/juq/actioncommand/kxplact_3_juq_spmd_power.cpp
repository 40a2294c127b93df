#include "battle/player/kxpart3_player/juq/actioncommand/kxplact_3_juq_spmd_power.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_3_JUQ_SPMD_Power, "kxPlAct_3_JUQ_SPMD_Power", kxPlAct_SpecialMove_Decorator);

kxPlAct_3_JUQ_SPMD_Power::kxPlAct_3_JUQ_SPMD_Power(kxPlAct_SpecialMove* inner, kxPlayer* owner,
                                                   kxPlayerActionManager* manager, const char* name, int32_t priority)
    : kxPlAct_SpecialMove_Decorator(inner, owner, manager, name, priority) {}
