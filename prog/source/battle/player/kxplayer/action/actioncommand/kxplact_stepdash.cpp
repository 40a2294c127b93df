#include "battle/player/kxplayer/action/actioncommand/kxplact_stepdash.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_StepDash, "kxPlAct_StepDash", kxPlAct_Run);

kxPlAct_StepDash::kxPlAct_StepDash(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority)
    : kxPlAct_Run(owner, manager, name, priority) {}

// Runs the state machine; the action's states are added by its constructor.
bool kxPlAct_StepDash::Ctrl() {
  CtrlStateManager();
  return true;
}
