#include "battle/player/kxpart3_player/vuz/actioncommand/kxplact_3_vuz_normalattack.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_3_VUZ_NormalAttack, "kxPlAct_3_VUZ_NormalAttack", kxPlAct_NormalAttack);

kxPlAct_3_VUZ_NormalAttack::kxPlAct_3_VUZ_NormalAttack(kxPlayer* owner, kxPlayerActionManager* manager,
                                                       const char* name, int32_t priority)
    : kxPlAct_NormalAttack(owner, manager, name, priority) {}
