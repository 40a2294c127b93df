#include "battle/player/kxplayer/action/actioncommand/kxplact_guard.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_Guard, "kxPlAct_Guard", kxPlayerActionCommand);

kxPlAct_Guard::kxPlAct_Guard(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority)
    : kxPlayerActionCommand(owner, manager, name, priority) {}

// Runs the state machine; the action's states are added by its constructor.
bool kxPlAct_Guard::Ctrl() {
  CtrlStateManager();
  return true;
}
