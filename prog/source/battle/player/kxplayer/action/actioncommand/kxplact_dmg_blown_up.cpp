#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_blown_up.h"

#include "battle/player/kxplayer.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_Dmg_Blown_Up, "kxPlAct_Dmg_Blown_Up", kxPlAct_Dmg_Blown);

kxPlAct_Dmg_Blown_Up::kxPlAct_Dmg_Blown_Up(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                           int32_t priority)
    : kxPlAct_Dmg_Blown(owner, manager, name, priority) {
  work0 = 229;
  work1 = 635;
}
