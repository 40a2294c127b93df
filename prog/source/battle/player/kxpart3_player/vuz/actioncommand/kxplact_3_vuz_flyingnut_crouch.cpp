#include "battle/player/kxpart3_player/vuz/actioncommand/kxplact_3_vuz_flyingnut_crouch.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_3_VUZ_FlyingNut_Crouch, "kxPlAct_3_VUZ_FlyingNut_Crouch", kxPlAct_3_VUZ_Nut_Crouch);

kxPlAct_3_VUZ_FlyingNut_Crouch::kxPlAct_3_VUZ_FlyingNut_Crouch(kxPlayer* owner, kxPlayerActionManager* manager,
                                                               const char* name, int32_t priority)
    : kxPlAct_3_VUZ_Nut_Crouch(owner, manager, name, priority) {}
