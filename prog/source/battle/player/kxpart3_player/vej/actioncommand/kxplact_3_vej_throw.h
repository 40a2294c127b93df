#pragma once
// An action class of the VEJ fighter. The class registry knows it by this
// class; the move itself joins it with the rest of the fighter.

#include "battle/player/kxplayer/action/actioncommand/kxplact_throw.h"

class kxPlAct_3_VEJ_Throw : public kxPlAct_Throw {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_3_VEJ_Throw(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
};
