#include "battle/player/kxplayer/action/actioncommand/kxplact_run.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_Run, "kxPlAct_Run", kxPlayerActionCommand);

kxPlAct_Run::kxPlAct_Run(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority)
    : kxPlayerActionCommand(owner, manager, name, priority) {}

// Runs the state machine; the action's states are added by its constructor.
bool kxPlAct_Run::Ctrl() {
  CtrlStateManager();
  return true;
}
