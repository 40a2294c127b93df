#pragma once
// Decorator "horsebackExecutability": mode 1 allows the wrapped move only
// while riding, mode 2 only on foot, mode 3 (the value it is made with)
// always.

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove_decorator.h"

class kxPlayer_HorsebackStyle;

class kxPlAct_SPMD_Executability_Horseback : public kxPlAct_SpecialMove_Decorator {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_SPMD_Executability_Horseback(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager,
                                       const char* name, int32_t priority);
  bool IsExecutable(int32_t button) override;

  kxPlayer_HorsebackStyle* rider = nullptr;
  int32_t executabilityMode = 3;
};
