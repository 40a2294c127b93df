#pragma once
// A start, loop and end special move without the extras of its base.

#include "battle/player/kxplayer/action/actioncommand/kxplact_spm_sle.h"

class kxPlAct_SPM_simpleSLE : public kxPlAct_SPM_SLE {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_SPM_simpleSLE(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
};
