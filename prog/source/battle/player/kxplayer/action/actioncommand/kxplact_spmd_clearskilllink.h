#pragma once
// A decorator fighter code puts on moves that start a new skill chain: at
// the start it forgets the owner's last skill object. It has no registry
// entry of its own and answers the decorator base's type.

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove_decorator.h"

class kxPlAct_SPMD_ClearSkillLink : public kxPlAct_SpecialMove_Decorator {
 public:
  kxPlAct_SPMD_ClearSkillLink(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager,
                              const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
};
