#include "battle/player/kxpart3_player/kaq/actioncommand/kxplact_3_kaq_gaugeguard.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_3_KAQ_GaugeGuard, "kxPlAct_3_KAQ_GaugeGuard", kxPlAct_GaugeGuard);

kxPlAct_3_KAQ_GaugeGuard::kxPlAct_3_KAQ_GaugeGuard(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                                   int32_t priority)
    : kxPlAct_GaugeGuard(owner, manager, name, priority) {}
