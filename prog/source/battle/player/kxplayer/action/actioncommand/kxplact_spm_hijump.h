#pragma once
// A special move that jumps high.

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove.h"

class kxPlAct_SPM_HiJump : public kxPlAct_SpecialMove {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_SPM_HiJump(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
};
