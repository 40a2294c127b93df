#pragma once
// Special move "Aaaa03" of the fighter of id 99: while it runs the side's
// support character cannot be called (control-flag bit 1). Its animation
// may carry the self damage: then the bit stays set past the move's end
// until the fighter's next combo-weight step. Refused in the bomb state.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove.h"

class kxPlAct_A_AAA_03 : public kxPlAct_SpecialMove {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_A_AAA_03(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  bool IsExecutable(int32_t button) override;
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;
};
