#include "battle/player/kxpart5_player/woj/actioncommand/kxplact_5_woj_just_guard.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_5_WOJ_Just_Guard, "kxPlAct_5_WOJ_Just_Guard", kxPlAct_Just_Guard_Stand);

kxPlAct_5_WOJ_Just_Guard::kxPlAct_5_WOJ_Just_Guard(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                                   int32_t priority)
    : kxPlAct_Just_Guard_Stand(owner, manager, name, priority) {}
