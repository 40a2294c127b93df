#include "battle/player/kxplayer/action/actioncommand/kxplact_rcv_down.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_Rcv_Down, "kxPlAct_Rcv_Down", kxPlayerActionCommand);

kxPlAct_Rcv_Down::kxPlAct_Rcv_Down(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority)
    : kxPlayerActionCommand(owner, manager, name, priority) {}

// Runs the state machine; the action's states are added by its constructor.
bool kxPlAct_Rcv_Down::Ctrl() {
  CtrlStateManager();
  return true;
}
