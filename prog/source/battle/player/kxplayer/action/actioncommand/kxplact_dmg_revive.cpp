#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_revive.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_Dmg_Revive, "kxPlAct_Dmg_Revive", kxPlAct_Damage);

kxPlAct_Dmg_Revive::kxPlAct_Dmg_Revive(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                       int32_t priority)
    : kxPlAct_Damage(owner, manager, name, priority) {}
