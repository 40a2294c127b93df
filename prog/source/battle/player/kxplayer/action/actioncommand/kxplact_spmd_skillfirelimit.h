#pragma once
// Decorator: limits how many skills the wrapped move fires.

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove_decorator.h"

class kxPlAct_SPMD_SkillFireLimit : public kxPlAct_SpecialMove_Decorator {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_SPMD_SkillFireLimit(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager,
                              const char* name, int32_t priority);
};
