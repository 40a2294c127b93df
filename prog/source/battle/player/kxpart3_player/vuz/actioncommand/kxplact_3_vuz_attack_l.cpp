#include "battle/player/kxpart3_player/vuz/actioncommand/kxplact_3_vuz_attack_l.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_3_VUZ_Attack_L, "kxPlAct_3_VUZ_Attack_L", kxPlAct_3_VUZ_NormalAttack);

kxPlAct_3_VUZ_Attack_L::kxPlAct_3_VUZ_Attack_L(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                               int32_t priority)
    : kxPlAct_3_VUZ_NormalAttack(owner, manager, name, priority) {}
