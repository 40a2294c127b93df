#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_rush.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_Dmg_Rush, "kxPlAct_Dmg_Rush", kxPlAct_Dmg_Basic);

kxPlAct_Dmg_Rush::kxPlAct_Dmg_Rush(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority)
    : kxPlAct_Dmg_Basic(owner, manager, name, priority) {}
