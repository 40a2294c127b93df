#pragma once
// Decorator "crisis_Executability": whether the move may start by the
// owner's mode word. "execType" 1 allows it only in the mode, 2 never in
// the mode, 3 (the default) always.

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove_decorator.h"

class kxPlAct_SPMD_CrisisMode_Executability : public kxPlAct_SpecialMove_Decorator {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_SPMD_CrisisMode_Executability(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager,
                                        const char* name, int32_t priority);
  bool IsExecutable(int32_t button) override;
  bool ReadParameters(const cmnXmlElement* element) override;

  int32_t execType = 3;
};
