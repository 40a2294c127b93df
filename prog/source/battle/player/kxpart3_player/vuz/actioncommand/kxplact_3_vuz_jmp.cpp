#include "battle/player/kxpart3_player/vuz/actioncommand/kxplact_3_vuz_jmp.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_3_VUZ_Jmp, "kxPlAct_3_VUZ_Jmp", kxPlAct_Jmp);

kxPlAct_3_VUZ_Jmp::kxPlAct_3_VUZ_Jmp(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                     int32_t priority)
    : kxPlAct_Jmp(owner, manager, name, priority) {}
