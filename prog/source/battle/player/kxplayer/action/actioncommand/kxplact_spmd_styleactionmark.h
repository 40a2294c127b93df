#pragma once
// Decorator: marks the wrapped move as a style action.

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove_decorator.h"

class kxPlAct_SPMD_StyleActionMark : public kxPlAct_SpecialMove_Decorator {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_SPMD_StyleActionMark(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager,
                               const char* name, int32_t priority);
};
