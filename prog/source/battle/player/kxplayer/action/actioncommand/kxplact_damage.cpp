#include "battle/player/kxplayer/action/actioncommand/kxplact_damage.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_Damage, "kxPlAct_Damage", kxPlayerActionCommand);

kxPlAct_Damage::kxPlAct_Damage(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority)
    : kxPlayerActionCommand(owner, manager, name, priority) {}

// Runs the state machine; the action's states are added by its constructor.
bool kxPlAct_Damage::Ctrl() {
  CtrlStateManager();
  return true;
}
