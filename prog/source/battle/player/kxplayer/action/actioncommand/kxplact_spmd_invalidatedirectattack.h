#pragma once
// Decorator: direct attacks do not hit during the wrapped move.

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove_decorator.h"

class kxPlAct_SPMD_InvalidateDirectAttack : public kxPlAct_SpecialMove_Decorator {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_SPMD_InvalidateDirectAttack(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager,
                                      const char* name, int32_t priority);
};
