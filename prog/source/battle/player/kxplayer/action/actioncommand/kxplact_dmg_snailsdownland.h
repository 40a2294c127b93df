#pragma once
// Landing into a down while the fighter is turned into a snail.

#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_downland.h"

class kxPlAct_Dmg_SnailsDownLand : public kxPlAct_Dmg_DownLand {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_Dmg_SnailsDownLand(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
};
