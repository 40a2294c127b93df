#include "battle/player/kxpart7_player/yek/actioncommand/kxplact_7_yek02_dmg_collapse.h"

#include "battle/player/kxpart7_player/yek/actioncommand/kxpppactionsupport.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_7_YEK02_Dmg_Collapse, "kxPlAct_7_YEK02_Dmg_Collapse", kxPlAct_Dmg_Collapse);
kxPlAct_7_YEK02_Dmg_Collapse::kxPlAct_7_YEK02_Dmg_Collapse(kxPlayer* owner, kxPlayerActionManager* manager,
                                                           const char* name, int32_t priority)
    : kxPlAct_Dmg_Collapse(owner, manager, name, priority), player(kxPppOf(owner)) {}
