#pragma once
// Decorator "Dddd01" of fighter D_DDD: the move runs only in one unit mode
// ("execType" 1 army, 2 heli-tank, 3 both, which also names the move as
// usable in both modes) and, in heli-tank mode, by the wait order
// ("orderType" 1 always, 2 not under it, 3 only under it).

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove_decorator.h"

class kxPlayer_D_DDD;

class kxPlAct_D_DDD_SPMD_ModeExecutability : public kxPlAct_SpecialMove_Decorator {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_D_DDD_SPMD_ModeExecutability(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager,
                                       const char* name, int32_t priority);
  bool IsExecutable(int32_t button) override;
  bool ReadParameters(const cmnXmlElement* element) override;

  kxPlayer_D_DDD* fighter = nullptr;
  int32_t execType = 3;
  int32_t orderType = 1;
};
