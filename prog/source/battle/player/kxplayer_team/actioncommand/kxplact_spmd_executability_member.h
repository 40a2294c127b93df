#pragma once
// Decorator "memberExecutability": the move may start only while the
// fighter's active companion is near its home and idle.
#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove_decorator.h"

class kxPlAct_SPMD_Executability_Member : public kxPlAct_SpecialMove_Decorator {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_SPMD_Executability_Member(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager,
                                    const char* name, int32_t priority);
  bool IsExecutable(int32_t button) override;
};
