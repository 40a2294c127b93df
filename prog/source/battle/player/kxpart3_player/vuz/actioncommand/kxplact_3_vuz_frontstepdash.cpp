#include "battle/player/kxpart3_player/vuz/actioncommand/kxplact_3_vuz_frontstepdash.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_3_VUZ_FrontStepDash, "kxPlAct_3_VUZ_FrontStepDash", kxPlAct_FrontStepDash);

kxPlAct_3_VUZ_FrontStepDash::kxPlAct_3_VUZ_FrontStepDash(kxPlayer* owner, kxPlayerActionManager* manager,
                                                         const char* name, int32_t priority)
    : kxPlAct_FrontStepDash(owner, manager, name, priority) {}
