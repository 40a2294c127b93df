#pragma once
// Blown while bound (id 31).

#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_blown.h"

class kxPlAct_Dmg_Blown_Binds : public kxPlAct_Dmg_Blown {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_Dmg_Blown_Binds(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  bool Ctrl() override;
};
