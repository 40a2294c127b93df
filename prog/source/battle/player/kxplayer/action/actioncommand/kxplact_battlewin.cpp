#include "battle/player/kxplayer/action/actioncommand/kxplact_battlewin.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_BattleWin, "kxPlAct_BattleWin", kxPlayerActionCommand);

kxPlAct_BattleWin::kxPlAct_BattleWin(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                     int32_t priority)
    : kxPlayerActionCommand(owner, manager, name, priority) {}

// Runs the state machine; the action's states are added by its constructor.
bool kxPlAct_BattleWin::Ctrl() {
  CtrlStateManager();
  return true;
}
