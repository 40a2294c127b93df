#include "battle/player/kxplayer/action/actioncommand/kxplact_throw.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_Throw, "kxPlAct_Throw", kxPlayerActionCommand);

kxPlAct_Throw::kxPlAct_Throw(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority)
    : kxPlayerActionCommand(owner, manager, name, priority) {}

// Runs the state machine; the action's states are added by its constructor.
bool kxPlAct_Throw::Ctrl() {
  CtrlStateManager();
  return true;
}
