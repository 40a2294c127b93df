#include "battle/player/kxplayer/action/actioncommand/kxplact_nut.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_Nut, "kxPlAct_Nut", kxPlayerActionCommand);

kxPlAct_Nut::kxPlAct_Nut(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority)
    : kxPlayerActionCommand(owner, manager, name, priority) {}

// Runs the state machine; the action's states are added by its constructor.
bool kxPlAct_Nut::Ctrl() {
  CtrlStateManager();
  return true;
}
