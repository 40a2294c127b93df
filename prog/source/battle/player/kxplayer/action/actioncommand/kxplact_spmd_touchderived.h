#pragma once
// A special move that continues into another one when it touches the opponent.
// The class is a decorator, but its registry entry names kxPlAct_SpecialMove as
// its parent: kind tests see a plain special move.

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove_decorator.h"

class kxPlAct_SPMD_TouchDerived : public kxPlAct_SpecialMove_Decorator {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_SPMD_TouchDerived(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager,
                            const char* name, int32_t priority);
};
