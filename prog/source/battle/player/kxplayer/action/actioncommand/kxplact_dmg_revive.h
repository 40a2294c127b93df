#pragma once
// Getting back up from a knock-out that a revival cancelled.

#include "battle/player/kxplayer/action/actioncommand/kxplact_damage.h"

class kxPlAct_Dmg_Revive : public kxPlAct_Damage {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_Dmg_Revive(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
};
