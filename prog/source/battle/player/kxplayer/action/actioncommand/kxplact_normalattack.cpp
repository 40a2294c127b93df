#include "battle/player/kxplayer/action/actioncommand/kxplact_normalattack.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_NormalAttack, "kxPlAct_NormalAttack", kxPlAct_Attack);

kxPlAct_NormalAttack::kxPlAct_NormalAttack(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                           int32_t priority)
    : kxPlAct_Attack(owner, manager, name, priority) {}

// Runs the state machine; the action's states are added by its constructor.
bool kxPlAct_NormalAttack::Ctrl() {
  CtrlStateManager();
  return true;
}
