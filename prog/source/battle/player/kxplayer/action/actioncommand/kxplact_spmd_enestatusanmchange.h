#pragma once
// Decorator: the wrapped move picks its animation by the opponent's state.

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove_decorator.h"

class kxPlAct_SPMD_EneStatusAnmChange : public kxPlAct_SpecialMove_Decorator {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_SPMD_EneStatusAnmChange(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager,
                                  const char* name, int32_t priority);
};
