#include "battle/player/kxpart3_player/vuz/actioncommand/kxplact_3_vuz_attack_h.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_3_VUZ_Attack_H, "kxPlAct_3_VUZ_Attack_H", kxPlAct_3_VUZ_NormalAttack);

kxPlAct_3_VUZ_Attack_H::kxPlAct_3_VUZ_Attack_H(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                               int32_t priority)
    : kxPlAct_3_VUZ_NormalAttack(owner, manager, name, priority) {
  SetAnimationIds(263, 257, 260);
}

bool kxPlAct_3_VUZ_Attack_H::CanStart(int32_t currentId) {
  return AirChainAllows(51) && kxPlAct_3_VUZ_NormalAttack::CanStart(currentId);
}
