#pragma once
// Decorator: ends the wrapped move when its skill is removed.

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove_decorator.h"

class kxPlAct_SPMD_SkillRemoveEndSPM : public kxPlAct_SpecialMove_Decorator {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_SPMD_SkillRemoveEndSPM(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager,
                                 const char* name, int32_t priority);
};
