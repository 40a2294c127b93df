#include "battle/player/kxplayer_team/actioncommand/kxplact_just_guard_teamstyle.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_Just_Guard_TeamStyle, "kxPlAct_Just_Guard_TeamStyle", kxPlAct_Just_Guard);

kxPlAct_Just_Guard_TeamStyle::kxPlAct_Just_Guard_TeamStyle(kxPlayer* owner, kxPlayerActionManager* manager,
                                                           const char* name, int32_t priority)
    : kxPlAct_Just_Guard(owner, manager, name, priority) {}
