#pragma once
// Decorator: continues into another move on a message.

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove_decorator.h"

class kxPlAct_SPMD_MessageDerived : public kxPlAct_SpecialMove_Decorator {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_SPMD_MessageDerived(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager,
                              const char* name, int32_t priority);
};
