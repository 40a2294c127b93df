#pragma once
// An action class of the VUZ fighter. The class registry knows it by this
// class; the move itself joins it with the rest of the fighter.

#include "battle/player/kxplayer/action/actioncommand/kxplact_backstepdash.h"

class kxPlAct_3_VUZ_BackStepDash : public kxPlAct_BackStepDash {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_3_VUZ_BackStepDash(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
};
