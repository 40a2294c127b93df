#pragma once
// Wall crash (id 32).

#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_blown.h"

class kxPlAct_Dmg_WallCrash : public kxPlAct_Dmg_Blown {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_Dmg_WallCrash(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  bool Ctrl() override;
};
