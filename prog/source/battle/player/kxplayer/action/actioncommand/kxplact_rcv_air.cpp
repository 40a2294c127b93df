#include "battle/player/kxplayer/action/actioncommand/kxplact_rcv_air.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_Rcv_Air, "kxPlAct_Rcv_Air", kxPlayerActionCommand);

kxPlAct_Rcv_Air::kxPlAct_Rcv_Air(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority)
    : kxPlayerActionCommand(owner, manager, name, priority) {}

// Runs the state machine; the action's states are added by its constructor.
bool kxPlAct_Rcv_Air::Ctrl() {
  CtrlStateManager();
  return true;
}
