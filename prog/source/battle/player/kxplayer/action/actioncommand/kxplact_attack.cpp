#include "battle/player/kxplayer/action/actioncommand/kxplact_attack.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_Attack, "kxPlAct_Attack", kxPlayerActionCommand);

kxPlAct_Attack::kxPlAct_Attack(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority)
    : kxPlayerActionCommand(owner, manager, name, priority) {}

// Runs the state machine; the action's states are added by its constructor.
bool kxPlAct_Attack::Ctrl() {
  CtrlStateManager();
  return true;
}
