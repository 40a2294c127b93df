#include "battle/player/kxpart3_player/kaq/actioncommand/kxplact_3_kaq_backstepdash.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_3_KAQ_BackStepDash, "kxPlAct_3_KAQ_BackStepDash", kxPlAct_BackStepDash);

kxPlAct_3_KAQ_BackStepDash::kxPlAct_3_KAQ_BackStepDash(kxPlayer* owner, kxPlayerActionManager* manager,
                                                       const char* name, int32_t priority)
    : kxPlAct_BackStepDash(owner, manager, name, priority) {}
