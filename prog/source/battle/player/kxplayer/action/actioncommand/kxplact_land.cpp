#include "battle/player/kxplayer/action/actioncommand/kxplact_land.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_Land, "kxPlAct_Land", kxPlayerActionCommand);

kxPlAct_Land::kxPlAct_Land(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority)
    : kxPlayerActionCommand(owner, manager, name, priority) {}

// Runs the state machine; the action's states are added by its constructor.
bool kxPlAct_Land::Ctrl() {
  CtrlStateManager();
  return true;
}
