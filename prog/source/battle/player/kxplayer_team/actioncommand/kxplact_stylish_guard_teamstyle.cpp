#include "battle/player/kxplayer_team/actioncommand/kxplact_stylish_guard_teamstyle.h"

#include "battle/player/kxplayer_team/actioncommand/kxplact_just_guard_teamstyle.h"
#include "kxkernelmemory.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_Stylish_Guard_TeamStyle, "kxPlAct_Stylish_Guard_TeamStyle", kxPlAct_Stylish_Guard);

kxPlAct_Stylish_Guard_TeamStyle::kxPlAct_Stylish_Guard_TeamStyle(kxPlayer* owner, kxPlayerActionManager* manager,
                                                                 const char* name, int32_t priority)
    : kxPlAct_Stylish_Guard(owner, manager, name, priority,
                            kxNew<kxPlAct_Just_Guard_TeamStyle>(owner, manager, name, priority)) {}
