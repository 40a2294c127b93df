#include "battle/player/kxplayer/action/actioncommand/kxplact_run_stop.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_Run_Stop, "kxPlAct_Run_Stop", kxPlAct_Run);

kxPlAct_Run_Stop::kxPlAct_Run_Stop(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority)
    : kxPlAct_Run(owner, manager, name, priority) {}

// Runs the state machine; the action's states are added by its constructor.
bool kxPlAct_Run_Stop::Ctrl() {
  CtrlStateManager();
  return true;
}
