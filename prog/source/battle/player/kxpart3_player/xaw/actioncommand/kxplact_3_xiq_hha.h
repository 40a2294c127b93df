#pragma once
// An action class of the XAW fighter's XIQ. The class registry knows it by this
// class; the move itself joins it with the rest of the fighter.

#include "battle/player/kxplayer/action/actioncommand/kxplact_spm_hittingvariableloop.h"

class kxPlAct_3_XIQ_HHA : public kxPlAct_SPM_HittingVariableLoop {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_3_XIQ_HHA(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
};
