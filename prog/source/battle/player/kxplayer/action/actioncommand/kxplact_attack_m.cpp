#include "battle/player/kxplayer/action/actioncommand/kxplact_attack_m.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_Attack_M, "kxPlAct_Attack_M", kxPlAct_NormalAttack);

kxPlAct_Attack_M::kxPlAct_Attack_M(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority)
    : kxPlAct_NormalAttack(owner, manager, name, priority) {
  SetAnimationIds(262, 256, 259);
}
