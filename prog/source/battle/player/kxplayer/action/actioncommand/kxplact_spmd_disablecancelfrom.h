#pragma once
// Decorator "disableCancel": the move cannot start out of a normal attack
// ("NA": 49-51) or a normal move ("NMM": 52-66); from anything else it
// starts as before.

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove_decorator.h"

class kxPlAct_SPMD_DisableCancelFrom : public kxPlAct_SpecialMove_Decorator {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_SPMD_DisableCancelFrom(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager,
                                 const char* name, int32_t priority);
  bool CanStart(int32_t currentId) override;
  bool ReadParameters(const cmnXmlElement* element) override;

  int32_t fromNormalAttack = 0;
  int32_t fromNormalMove = 0;
};
