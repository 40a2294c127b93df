#include "battle/player/kxplayer/action/actioncommand/kxplact_backstepdash.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_BackStepDash, "kxPlAct_BackStepDash", kxPlAct_StepDash);

kxPlAct_BackStepDash::kxPlAct_BackStepDash(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                           int32_t priority)
    : kxPlAct_StepDash(owner, manager, name, priority) {}

// Runs the state machine; the action's states are added by its constructor.
bool kxPlAct_BackStepDash::Ctrl() {
  CtrlStateManager();
  return true;
}
