#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_snailsdown.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_Dmg_SnailsDown, "kxPlAct_Dmg_SnailsDown", kxPlAct_Dmg_Down);

kxPlAct_Dmg_SnailsDown::kxPlAct_Dmg_SnailsDown(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                               int32_t priority)
    : kxPlAct_Dmg_Down(owner, manager, name, priority) {}
