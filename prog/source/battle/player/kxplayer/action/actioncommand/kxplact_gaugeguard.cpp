#include "battle/player/kxplayer/action/actioncommand/kxplact_gaugeguard.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_GaugeGuard, "kxPlAct_GaugeGuard", kxPlAct_SpecialMove);

kxPlAct_GaugeGuard::kxPlAct_GaugeGuard(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                       int32_t priority)
    : kxPlAct_SpecialMove(owner, manager, name, priority) {}
