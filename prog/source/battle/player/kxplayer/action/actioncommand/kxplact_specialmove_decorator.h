#pragma once
// Base of the special-move decorators: a special move that wraps another one and changes one aspect of it.

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove.h"

class kxPlAct_SpecialMove_Decorator : public kxPlAct_SpecialMove {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_SpecialMove_Decorator(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
};
