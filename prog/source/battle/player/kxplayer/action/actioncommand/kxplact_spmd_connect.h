#pragma once
// Decorator: connects the wrapped move to a following one.

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove_decorator.h"

class kxPlAct_SPMD_Connect : public kxPlAct_SpecialMove_Decorator {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_SPMD_Connect(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                       int32_t priority);
};
