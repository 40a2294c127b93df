#include "battle/player/kxpart7_player/yek/actioncommand/kxplact_7_yek02_dmg_freeze.h"

#include "battle/player/kxpart7_player/yek/actioncommand/kxpppactionsupport.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_7_YEK02_Dmg_Freeze, "kxPlAct_7_YEK02_Dmg_Freeze", kxPlAct_Dmg_Freeze);
kxPlAct_7_YEK02_Dmg_Freeze::kxPlAct_7_YEK02_Dmg_Freeze(kxPlayer* owner, kxPlayerActionManager* manager,
                                                       const char* name, int32_t priority)
    : kxPlAct_Dmg_Freeze(owner, manager, name, priority), player(kxPppOf(owner)) {}
