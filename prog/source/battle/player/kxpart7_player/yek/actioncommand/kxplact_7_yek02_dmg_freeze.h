#pragma once
// The fighter 102 frozen: the common reaction, typed for the fighter.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_freeze.h"

class kxPlayer_P_PPP;

class kxPlAct_7_YEK02_Dmg_Freeze : public kxPlAct_Dmg_Freeze {
  KX_DECLARE_TYPEINFO()
 public:
  kxPlAct_7_YEK02_Dmg_Freeze(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);

  kxPlayer_P_PPP* player = nullptr;
};
