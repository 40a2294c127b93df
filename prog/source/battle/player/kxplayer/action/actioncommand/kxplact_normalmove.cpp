#include "battle/player/kxplayer/action/actioncommand/kxplact_normalmove.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_NormalMove, "kxPlAct_NormalMove", kxPlAct_Attack);

kxPlAct_NormalMove::kxPlAct_NormalMove(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                       int32_t priority)
    : kxPlAct_Attack(owner, manager, name, priority) {}
