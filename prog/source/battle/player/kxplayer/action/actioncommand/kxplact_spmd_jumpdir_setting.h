#pragma once
// Decorator: the wrapped move sets the jump direction.

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove_decorator.h"

class kxPlAct_SPMD_JumpDir_Setting : public kxPlAct_SpecialMove_Decorator {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_SPMD_JumpDir_Setting(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager,
                               const char* name, int32_t priority);
};
