#include "battle/player/kxpart3_player/vuz/actioncommand/kxplact_3_vuz_attack_h.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_3_VUZ_Attack_H, "kxPlAct_3_VUZ_Attack_H", kxPlAct_3_VUZ_NormalAttack);

kxPlAct_3_VUZ_Attack_H::kxPlAct_3_VUZ_Attack_H(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                               int32_t priority)
    : kxPlAct_3_VUZ_NormalAttack(owner, manager, name, priority) {}
