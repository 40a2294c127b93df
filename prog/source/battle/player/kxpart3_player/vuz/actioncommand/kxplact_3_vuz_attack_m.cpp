#include "battle/player/kxpart3_player/vuz/actioncommand/kxplact_3_vuz_attack_m.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_3_VUZ_Attack_M, "kxPlAct_3_VUZ_Attack_M", kxPlAct_3_VUZ_NormalAttack);

kxPlAct_3_VUZ_Attack_M::kxPlAct_3_VUZ_Attack_M(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                               int32_t priority)
    : kxPlAct_3_VUZ_NormalAttack(owner, manager, name, priority) {
  SetAnimationIds(262, 256, 259);
}

bool kxPlAct_3_VUZ_Attack_M::CanStart(int32_t currentId) {
  return AirChainAllows(50) && kxPlAct_3_VUZ_NormalAttack::CanStart(currentId);
}
