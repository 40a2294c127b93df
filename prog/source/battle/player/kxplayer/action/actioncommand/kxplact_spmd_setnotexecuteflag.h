#pragma once
// Decorator "setNotExecuteFlag": the move may not start while the
// opponent gets up ("downRecv": its rising action 45, or a launch by a hit
// that does not knock down) or while the opponent's damage reports a combo
// limit ("exceptCombo").

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove_decorator.h"

class kxPlAct_SPMD_SetNotExecuteFlag : public kxPlAct_SpecialMove_Decorator {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_SPMD_SetNotExecuteFlag(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager,
                                 const char* name, int32_t priority);
  bool IsExecutable(int32_t button) override;
  bool ReadParameters(const cmnXmlElement* element) override;

  int32_t downRecv = 0;
  int32_t exceptCombo = 0;
};
