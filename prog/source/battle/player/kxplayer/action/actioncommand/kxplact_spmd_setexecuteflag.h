#pragma once
// Decorator "setExecuteFlag": at load its "executeFlag" becomes the
// wrapped move's start condition flags.

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove_decorator.h"

class kxPlAct_SPMD_SetExecuteFlag : public kxPlAct_SpecialMove_Decorator {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_SPMD_SetExecuteFlag(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager,
                              const char* name, int32_t priority);
  bool ReadParameters(const cmnXmlElement* element) override;
};
