#pragma once
// The KAQ fighter's fake-mode gate (key "Dddd_02"): the wrapped move can
// start only in fake mode, and then as the move itself decides.

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove_decorator.h"

class kxPlAct_3_KAQ_SPMD_Mode_Executability : public kxPlAct_SpecialMove_Decorator {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_3_KAQ_SPMD_Mode_Executability(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager,
                                        const char* name, int32_t priority);
  bool IsExecutable(int32_t button) override;
};
