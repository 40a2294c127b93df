#include "battle/player/kxplayer/action/actioncommand/kxplact_provoke.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_Provoke, "kxPlAct_Provoke", kxPlayerActionCommand);

kxPlAct_Provoke::kxPlAct_Provoke(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority)
    : kxPlayerActionCommand(owner, manager, name, priority) {}

// Runs the state machine; the action's states are added by its constructor.
bool kxPlAct_Provoke::Ctrl() {
  CtrlStateManager();
  return true;
}
