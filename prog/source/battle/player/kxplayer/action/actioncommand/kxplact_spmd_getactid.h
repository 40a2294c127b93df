#pragma once
// Decorator: the wrapped move answers a different action id.

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove_decorator.h"

class kxPlAct_SPMD_GetActId : public kxPlAct_SpecialMove_Decorator {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_SPMD_GetActId(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                        int32_t priority);
};
