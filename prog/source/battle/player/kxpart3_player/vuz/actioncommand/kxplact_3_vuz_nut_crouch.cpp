#include "battle/player/kxpart3_player/vuz/actioncommand/kxplact_3_vuz_nut_crouch.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_3_VUZ_Nut_Crouch, "kxPlAct_3_VUZ_Nut_Crouch", kxPlAct_Nut_Crouch);

kxPlAct_3_VUZ_Nut_Crouch::kxPlAct_3_VUZ_Nut_Crouch(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                                   int32_t priority)
    : kxPlAct_Nut_Crouch(owner, manager, name, priority) {}
