#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_rise.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_Dmg_Rise, "kxPlAct_Dmg_Rise", kxPlAct_Damage);

kxPlAct_Dmg_Rise::kxPlAct_Dmg_Rise(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority)
    : kxPlAct_Damage(owner, manager, name, priority) {}

// Runs the state machine; the action's states are added by its constructor.
bool kxPlAct_Dmg_Rise::Ctrl() {
  CtrlStateManager();
  return true;
}
