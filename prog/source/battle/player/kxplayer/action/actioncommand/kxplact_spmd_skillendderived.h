#pragma once
// Decorator: continues into another move when a skill ends.

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove_decorator.h"

class kxPlAct_SPMD_SkillEndDerived : public kxPlAct_SpecialMove_Decorator {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_SPMD_SkillEndDerived(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager,
                               const char* name, int32_t priority);
};
