#include "battle/player/kxplayer_stand/actioncommand/kxplact_stylish_guard_stand.h"

#include "battle/player/kxplayer_stand/actioncommand/kxplact_just_guard_stand.h"
#include "kxkernelmemory.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_Stylish_Guard_Stand, "kxPlAct_Stylish_Guard_Stand", kxPlAct_Stylish_Guard);

kxPlAct_Stylish_Guard_Stand::kxPlAct_Stylish_Guard_Stand(kxPlayer* owner, kxPlayerActionManager* manager,
                                                         const char* name, int32_t priority)
    : kxPlAct_Stylish_Guard(owner, manager, name, priority,
                            kxNew<kxPlAct_Just_Guard_Stand>(owner, manager, name, priority)) {}
