#pragma once
// A special move started by a just guard.

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove.h"

class kxPlAct_SPM_JustGuard : public kxPlAct_SpecialMove {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_SPM_JustGuard(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
};
