#pragma once
// An action class of the JUQ fighter. The class registry knows it by this
// class; the move itself joins it with the rest of the fighter.

#include "battle/player/kxplayer/action/actioncommand/kxplact_spm_simplesle.h"

class kxPlAct_3_JUQ_SPM01 : public kxPlAct_SPM_simpleSLE {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_3_JUQ_SPM01(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
};
