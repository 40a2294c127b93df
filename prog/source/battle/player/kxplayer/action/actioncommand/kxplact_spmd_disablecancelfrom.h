#pragma once
// Decorator: the wrapped move cannot be cancelled from a set point on.

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove_decorator.h"

class kxPlAct_SPMD_DisableCancelFrom : public kxPlAct_SpecialMove_Decorator {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_SPMD_DisableCancelFrom(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager,
                                 const char* name, int32_t priority);
};
