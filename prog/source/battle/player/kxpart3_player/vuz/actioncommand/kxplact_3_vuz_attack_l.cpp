#include "battle/player/kxpart3_player/vuz/actioncommand/kxplact_3_vuz_attack_l.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_3_VUZ_Attack_L, "kxPlAct_3_VUZ_Attack_L", kxPlAct_3_VUZ_NormalAttack);

kxPlAct_3_VUZ_Attack_L::kxPlAct_3_VUZ_Attack_L(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                               int32_t priority)
    : kxPlAct_3_VUZ_NormalAttack(owner, manager, name, priority) {
  SetAnimationIds(261, 255, 258);
}

bool kxPlAct_3_VUZ_Attack_L::CanStart(int32_t currentId) {
  return AirChainAllows(49) && kxPlAct_3_VUZ_NormalAttack::CanStart(currentId);
}
