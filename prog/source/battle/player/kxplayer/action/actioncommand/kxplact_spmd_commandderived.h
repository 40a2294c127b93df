#pragma once
// Decorator: continues into another move when a command is entered.

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove_decorator.h"

class kxPlAct_SPMD_CommandDerived : public kxPlAct_SpecialMove_Decorator {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_SPMD_CommandDerived(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager,
                              const char* name, int32_t priority);
};
