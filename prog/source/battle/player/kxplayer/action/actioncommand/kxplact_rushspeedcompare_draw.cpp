#include "battle/player/kxplayer/action/actioncommand/kxplact_rushspeedcompare_draw.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_RushSpeedCompare_Draw, "kxPlAct_RushSpeedCompare_Draw", kxPlayerActionCommand);

kxPlAct_RushSpeedCompare_Draw::kxPlAct_RushSpeedCompare_Draw(kxPlayer* owner, kxPlayerActionManager* manager,
                                                             const char* name, int32_t priority)
    : kxPlayerActionCommand(owner, manager, name, priority) {}

// Runs the state machine; the action's states are added by its constructor.
bool kxPlAct_RushSpeedCompare_Draw::Ctrl() {
  CtrlStateManager();
  return true;
}
