#pragma once
// Lying down while the fighter is turned into a snail.

#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_down.h"

class kxPlAct_Dmg_SnailsDown : public kxPlAct_Dmg_Down {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_Dmg_SnailsDown(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
};
