#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_smashdown.h"

#include "battle/player/kxplayer.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_Dmg_SmashDown, "kxPlAct_Dmg_SmashDown", kxPlAct_Dmg_Blown);

kxPlAct_Dmg_SmashDown::kxPlAct_Dmg_SmashDown(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                             int32_t priority)
    : kxPlAct_Dmg_Blown(owner, manager, name, priority) {}

void kxPlAct_Dmg_SmashDown::OnLand() { manager->RequestAction(kPlActDmgCrashGround, 0); }
