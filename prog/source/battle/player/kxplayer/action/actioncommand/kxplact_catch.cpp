#include "battle/player/kxplayer/action/actioncommand/kxplact_catch.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_Catch, "kxPlAct_Catch", kxPlayerActionCommand);

kxPlAct_Catch::kxPlAct_Catch(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority)
    : kxPlayerActionCommand(owner, manager, name, priority) {}

// Runs the state machine; the action's states are added by its constructor.
bool kxPlAct_Catch::Ctrl() {
  CtrlStateManager();
  return true;
}
