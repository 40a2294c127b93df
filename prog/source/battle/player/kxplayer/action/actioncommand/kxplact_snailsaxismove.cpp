#include "battle/player/kxplayer/action/actioncommand/kxplact_snailsaxismove.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_SnailsAxisMove, "kxPlAct_SnailsAxisMove", kxPlAct_AxisMove);

kxPlAct_SnailsAxisMove::kxPlAct_SnailsAxisMove(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                               int32_t priority)
    : kxPlAct_AxisMove(owner, manager, name, priority) {}
