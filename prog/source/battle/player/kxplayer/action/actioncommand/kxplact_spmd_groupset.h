#pragma once
// Decorator: while the wrapped move runs, the owner's motions fire the
// motion events of one event group that the move's data names.

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove_decorator.h"

class kxPlAct_SPMD_GroupSet : public kxPlAct_SpecialMove_Decorator {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_SPMD_GroupSet(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                        int32_t priority);
};
