#include "battle/player/kxplayer/action/actioncommand/kxplact_frontstepdash.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_FrontStepDash, "kxPlAct_FrontStepDash", kxPlAct_StepDash);

kxPlAct_FrontStepDash::kxPlAct_FrontStepDash(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                             int32_t priority)
    : kxPlAct_StepDash(owner, manager, name, priority) {}

// Runs the state machine; the action's states are added by its constructor.
bool kxPlAct_FrontStepDash::Ctrl() {
  CtrlStateManager();
  return true;
}
