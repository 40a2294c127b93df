#pragma once
// Decorator: the wrapped move runs while time is stopped.

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove_decorator.h"

class kxPlAct_SPMD_TimeStopped : public kxPlAct_SpecialMove_Decorator {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_SPMD_TimeStopped(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager,
                           const char* name, int32_t priority);
};
