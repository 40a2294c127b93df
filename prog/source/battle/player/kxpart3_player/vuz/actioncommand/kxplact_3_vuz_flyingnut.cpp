#include "battle/player/kxpart3_player/vuz/actioncommand/kxplact_3_vuz_flyingnut.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_3_VUZ_FlyingNut, "kxPlAct_3_VUZ_FlyingNut", kxPlayerActionCommand);

kxPlAct_3_VUZ_FlyingNut::kxPlAct_3_VUZ_FlyingNut(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                                 int32_t priority)
    : kxPlayerActionCommand(owner, manager, name, priority) {}
