#pragma once
// Decorator: the wrapped move homes in on the opponent.

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove_decorator.h"

class kxPlAct_SPMD_DirHoming : public kxPlAct_SpecialMove_Decorator {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_SPMD_DirHoming(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                         int32_t priority);
};
