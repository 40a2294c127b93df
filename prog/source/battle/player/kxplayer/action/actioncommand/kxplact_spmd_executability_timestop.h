#pragma once
// Decorator "timeStopExecutability": whether the move may start by the
// owner's own time stop. "execType" 1 allows it only while the owner's side
// stops time, 2 never then, 3 (the default) always.

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove_decorator.h"

class kxPlAct_SPMD_Executability_TimeStop : public kxPlAct_SpecialMove_Decorator {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_SPMD_Executability_TimeStop(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager,
                                      const char* name, int32_t priority);
  bool IsExecutable(int32_t button) override;
  bool ReadParameters(const cmnXmlElement* element) override;

  int32_t execType = 3;
};
