#include "battle/player/kxplayer/action/actioncommand/kxplact_rushspeedcompare.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_RushSpeedCompare, "kxPlAct_RushSpeedCompare", kxPlayerActionCommand);

kxPlAct_RushSpeedCompare::kxPlAct_RushSpeedCompare(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                                   int32_t priority)
    : kxPlayerActionCommand(owner, manager, name, priority) {}

// Runs the state machine; the action's states are added by its constructor.
bool kxPlAct_RushSpeedCompare::Ctrl() {
  CtrlStateManager();
  return true;
}
