#pragma once
// Decorator "4wij02_guardDeco": the wrapped move is refused while the
// guard sphere of the fighter's Stand WIJ02 is on.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove_decorator.h"

class kxPlAct_4_WIJ02_SPMD_Guard : public kxPlAct_SpecialMove_Decorator {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_4_WIJ02_SPMD_Guard(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager,
                             const char* name, int32_t priority);
  bool IsExecutable(int32_t button) override;
};
