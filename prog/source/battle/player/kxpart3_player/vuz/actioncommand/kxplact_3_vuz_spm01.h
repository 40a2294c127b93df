#pragma once
// An action class of the VUZ fighter. The class registry knows it by this
// class; the move itself joins it with the rest of the fighter.

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove.h"

class kxPlAct_3_VUZ_SPM01 : public kxPlAct_SpecialMove {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_3_VUZ_SPM01(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
};
