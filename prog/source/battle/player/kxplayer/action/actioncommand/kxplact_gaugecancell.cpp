#include "battle/player/kxplayer/action/actioncommand/kxplact_gaugecancell.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_GaugeCancell, "kxPlAct_GaugeCancell", kxPlayerActionCommand);

kxPlAct_GaugeCancell::kxPlAct_GaugeCancell(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                           int32_t priority)
    : kxPlayerActionCommand(owner, manager, name, priority) {}

// Runs the state machine; the action's states are added by its constructor.
bool kxPlAct_GaugeCancell::Ctrl() {
  CtrlStateManager();
  return true;
}
