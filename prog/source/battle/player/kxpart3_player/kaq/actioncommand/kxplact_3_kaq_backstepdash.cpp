#include "battle/player/kxpart3_player/kaq/actioncommand/kxplact_3_kaq_backstepdash.h"

#include "battle/player/kxplayer_stand/kxplayer_standstyle.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_3_KAQ_BackStepDash, "kxPlAct_3_KAQ_BackStepDash", kxPlAct_BackStepDash);

kxPlAct_3_KAQ_BackStepDash::kxPlAct_3_KAQ_BackStepDash(kxPlayer* owner, kxPlayerActionManager* manager,
                                                       const char* name, int32_t priority)
    : kxPlAct_BackStepDash(owner, manager, name, priority) {}

bool kxPlAct_3_KAQ_BackStepDash::HasDashAnm() const {
  const auto* style = IsKindOf<const kxPlayer_StandStyle>(owner);
  if (style != nullptr && style->IsStandOut()) return false;
  return kxPlAct_BackStepDash::HasDashAnm();
}
