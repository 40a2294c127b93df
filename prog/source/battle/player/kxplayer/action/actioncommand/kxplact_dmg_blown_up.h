#pragma once
// Blown upwards (id 28).

#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_blown.h"

class kxPlAct_Dmg_Blown_Up : public kxPlAct_Dmg_Blown {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_Dmg_Blown_Up(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
};
