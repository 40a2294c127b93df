#pragma once
// Decorator "fallSPMD": with "CondType" 0 a start in the air turns into a
// fall (and ends the special move of the owner's Stand); the wrapped move
// does not begin.

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove_decorator.h"

class kxPlAct_SPMD_Fall : public kxPlAct_SpecialMove_Decorator {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_SPMD_Fall(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                    int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  bool ReadParameters(const cmnXmlElement* element) override;
  // In the air: the owner falls; true. On the ground: false.
  virtual bool FallIfAirborne();

  int32_t condType = 0;
};
