#include "battle/player/kxplayer/action/actioncommand/kxplact_axismove.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_AxisMove, "kxPlAct_AxisMove", kxPlayerActionCommand);

kxPlAct_AxisMove::kxPlAct_AxisMove(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority)
    : kxPlayerActionCommand(owner, manager, name, priority) {}

// Runs the state machine; the action's states are added by its constructor.
bool kxPlAct_AxisMove::Ctrl() {
  CtrlStateManager();
  return true;
}
