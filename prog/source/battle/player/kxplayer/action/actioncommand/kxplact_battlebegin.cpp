#include "battle/player/kxplayer/action/actioncommand/kxplact_battlebegin.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_BattleBegin, "kxPlAct_BattleBegin", kxPlayerActionCommand);

kxPlAct_BattleBegin::kxPlAct_BattleBegin(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                         int32_t priority)
    : kxPlayerActionCommand(owner, manager, name, priority) {}

// Runs the state machine; the action's states are added by its constructor.
bool kxPlAct_BattleBegin::Ctrl() {
  CtrlStateManager();
  return true;
}
