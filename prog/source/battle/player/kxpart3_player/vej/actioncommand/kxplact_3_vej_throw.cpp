#include "battle/player/kxpart3_player/vej/actioncommand/kxplact_3_vej_throw.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_3_VEJ_Throw, "kxPlAct_3_VEJ_Throw", kxPlAct_Throw);

kxPlAct_3_VEJ_Throw::kxPlAct_3_VEJ_Throw(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                         int32_t priority)
    : kxPlAct_Throw(owner, manager, name, priority) {}
