#include "battle/player/kxplayer/action/actioncommand/kxplact_battleend.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_BattleEnd, "kxPlAct_BattleEnd", kxPlayerActionCommand);

kxPlAct_BattleEnd::kxPlAct_BattleEnd(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                     int32_t priority)
    : kxPlayerActionCommand(owner, manager, name, priority) {}

// Runs the state machine; the action's states are added by its constructor.
bool kxPlAct_BattleEnd::Ctrl() {
  CtrlStateManager();
  return true;
}
