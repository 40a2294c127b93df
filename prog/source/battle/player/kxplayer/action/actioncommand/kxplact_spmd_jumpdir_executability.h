#pragma once
// Decorator: the wrapped move can start only in a set jump direction.

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove_decorator.h"

class kxPlAct_SPMD_JumpDir_Executability : public kxPlAct_SpecialMove_Decorator {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_SPMD_JumpDir_Executability(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager,
                                     const char* name, int32_t priority);
};
