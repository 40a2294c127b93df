#include "battle/player/kxpart5_player/woj/actioncommand/kxplact_5_woj_gaugecancell.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_5_WOJ_GaugeCancell, "kxPlAct_5_WOJ_GaugeCancell", kxPlAct_GaugeCancell);

kxPlAct_5_WOJ_GaugeCancell::kxPlAct_5_WOJ_GaugeCancell(kxPlayer* owner, kxPlayerActionManager* manager,
                                                       const char* name, int32_t priority)
    : kxPlAct_GaugeCancell(owner, manager, name, priority) {}
