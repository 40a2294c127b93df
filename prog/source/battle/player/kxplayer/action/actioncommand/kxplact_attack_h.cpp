#include "battle/player/kxplayer/action/actioncommand/kxplact_attack_h.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_Attack_H, "kxPlAct_Attack_H", kxPlAct_NormalAttack);

kxPlAct_Attack_H::kxPlAct_Attack_H(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority)
    : kxPlAct_NormalAttack(owner, manager, name, priority) {
  SetAnimationIds(263, 257, 260);
}
