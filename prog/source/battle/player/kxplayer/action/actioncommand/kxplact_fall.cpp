#include "battle/player/kxplayer/action/actioncommand/kxplact_fall.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_Fall, "kxPlAct_Fall", kxPlayerActionCommand);

kxPlAct_Fall::kxPlAct_Fall(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority)
    : kxPlayerActionCommand(owner, manager, name, priority) {}

// Runs the state machine; the action's states are added by its constructor.
bool kxPlAct_Fall::Ctrl() {
  CtrlStateManager();
  return true;
}
