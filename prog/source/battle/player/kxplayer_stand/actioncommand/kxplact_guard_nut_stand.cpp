#include "battle/player/kxplayer_stand/actioncommand/kxplact_guard_nut_stand.h"

#include "battle/player/kxplayer_stand/actioncommand/kxstandactionsupport.h"
#include "battle/player/kxplayer_stand/kxplayer_standstyle.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_Guard_Nut_Stand, "kxPlAct_Guard_Nut_Stand", kxPlAct_Guard_Nut);

kxPlAct_Guard_Nut_Stand::kxPlAct_Guard_Nut_Stand(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                                 int32_t priority)
    : kxPlAct_Guard_Nut(owner, manager, name, priority), style(kxStandStyleOf(owner)) {}

bool kxPlAct_Guard_Nut_Stand::CanStart(int32_t currentId) {
  if (style != nullptr && style->IsStandRush()) return false;
  return kxPlAct_Guard_Nut::CanStart(currentId);
}
