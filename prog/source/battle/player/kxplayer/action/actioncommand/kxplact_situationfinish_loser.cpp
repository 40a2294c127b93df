#include "battle/player/kxplayer/action/actioncommand/kxplact_situationfinish_loser.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_SituationFinish_Loser, "kxPlAct_SituationFinish_Loser", kxPlAct_Damage);

kxPlAct_SituationFinish_Loser::kxPlAct_SituationFinish_Loser(kxPlayer* owner, kxPlayerActionManager* manager,
                                                             const char* name, int32_t priority)
    : kxPlAct_Damage(owner, manager, name, priority) {}

// Runs the state machine; the action's states are added by its constructor.
bool kxPlAct_SituationFinish_Loser::Ctrl() {
  CtrlStateManager();
  return true;
}
