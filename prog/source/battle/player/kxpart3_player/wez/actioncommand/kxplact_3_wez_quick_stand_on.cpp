#include "battle/player/kxpart3_player/wez/actioncommand/kxplact_3_wez_quick_stand_on.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_3_WEZ_Quick_Stand_On, "kxPlAct_3_WEZ_Quick_Stand_On", kxPlayerActionCommand);

kxPlAct_3_WEZ_Quick_Stand_On::kxPlAct_3_WEZ_Quick_Stand_On(kxPlayer* owner, kxPlayerActionManager* manager,
                                                           const char* name, int32_t priority)
    : kxPlayerActionCommand(owner, manager, name, priority) {}
