#include "battle/player/kxpart3_player/vuz/actioncommand/kxplact_3_vuz_backstepdash.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_3_VUZ_BackStepDash, "kxPlAct_3_VUZ_BackStepDash", kxPlAct_BackStepDash);

kxPlAct_3_VUZ_BackStepDash::kxPlAct_3_VUZ_BackStepDash(kxPlayer* owner, kxPlayerActionManager* manager,
                                                       const char* name, int32_t priority)
    : kxPlAct_BackStepDash(owner, manager, name, priority) {}
