#pragma once
// Hit by a rush (id 34): a stagger that, hit after hit, never plays the
// same animation twice in a row.

#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_basic.h"

class kxPlAct_Dmg_Rush : public kxPlAct_Dmg_Basic {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_Dmg_Rush(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
};
