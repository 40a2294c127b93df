#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_contactexit.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_SPMD_ContactExit, "kxPlAct_SPMD_ContactExit", kxPlAct_SpecialMove_Decorator);

kxPlAct_SPMD_ContactExit::kxPlAct_SPMD_ContactExit(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                                   int32_t priority)
    : kxPlAct_SpecialMove_Decorator(owner, manager, name, priority) {}
