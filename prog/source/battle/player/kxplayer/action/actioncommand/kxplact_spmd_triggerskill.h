#pragma once
// Decorator: the wrapped move starts a skill on its trigger.

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove_decorator.h"

class kxPlAct_SPMD_TriggerSkill : public kxPlAct_SpecialMove_Decorator {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_SPMD_TriggerSkill(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager,
                            const char* name, int32_t priority);
};
