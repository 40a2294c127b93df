#pragma once
// Decorator: picks the wrapped move's start animation.

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove_decorator.h"

class kxPlAct_SPMD_StartAnmSelect : public kxPlAct_SpecialMove_Decorator {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_SPMD_StartAnmSelect(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager,
                              const char* name, int32_t priority);
};
