#pragma once
// Decorator: leaves the wrapped move on contact.

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove_decorator.h"

class kxPlAct_SPMD_ContactExit : public kxPlAct_SpecialMove_Decorator {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_SPMD_ContactExit(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager,
                           const char* name, int32_t priority);
};
