#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_clearskilllink.h"

#include "battle/player/kxplayer.h"

kxPlAct_SPMD_ClearSkillLink::kxPlAct_SPMD_ClearSkillLink(kxPlAct_SpecialMove* inner, kxPlayer* owner,
                                                         kxPlayerActionManager* manager, const char* name,
                                                         int32_t priority)
    : kxPlAct_SpecialMove_Decorator(inner, owner, manager, name, priority) {}

void kxPlAct_SPMD_ClearSkillLink::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  if (owner != nullptr) owner->SetLastSkillObjectId(-1);
  kxPlAct_SpecialMove_Decorator::Begin(previousId, previous);
}
