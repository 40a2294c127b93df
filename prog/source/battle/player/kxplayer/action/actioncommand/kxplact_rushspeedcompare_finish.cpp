#include "battle/player/kxplayer/action/actioncommand/kxplact_rushspeedcompare_finish.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_RushSpeedCompare_Finish, "kxPlAct_RushSpeedCompare_Finish", kxPlayerActionCommand);

kxPlAct_RushSpeedCompare_Finish::kxPlAct_RushSpeedCompare_Finish(kxPlayer* owner, kxPlayerActionManager* manager,
                                                                 const char* name, int32_t priority)
    : kxPlayerActionCommand(owner, manager, name, priority) {}

// Runs the state machine; the action's states are added by its constructor.
bool kxPlAct_RushSpeedCompare_Finish::Ctrl() {
  CtrlStateManager();
  return true;
}
