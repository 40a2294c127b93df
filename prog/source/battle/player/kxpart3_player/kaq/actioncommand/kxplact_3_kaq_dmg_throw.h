#pragma once
// An action class of the KAQ fighter. The class registry knows it by this
// class; the move itself joins it with the rest of the fighter.

#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_throw.h"

class kxPlAct_3_KAQ_Dmg_Throw : public kxPlAct_Dmg_Throw {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_3_KAQ_Dmg_Throw(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
};
