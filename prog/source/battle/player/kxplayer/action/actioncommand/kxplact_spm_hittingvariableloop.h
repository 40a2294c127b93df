#pragma once
// A repeated-press special move whose loop length follows the presses.

#include "battle/player/kxplayer/action/actioncommand/kxplact_spm_hittingbutton.h"

class kxPlAct_SPM_HittingVariableLoop : public kxPlAct_SPM_HittingButton {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_SPM_HittingVariableLoop(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
};
