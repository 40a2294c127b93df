#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_snailsdownland.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_Dmg_SnailsDownLand, "kxPlAct_Dmg_SnailsDownLand", kxPlAct_Dmg_DownLand);

kxPlAct_Dmg_SnailsDownLand::kxPlAct_Dmg_SnailsDownLand(kxPlayer* owner, kxPlayerActionManager* manager,
                                                       const char* name, int32_t priority)
    : kxPlAct_Dmg_DownLand(owner, manager, name, priority) {}
