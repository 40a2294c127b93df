#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_dead_down.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_Dmg_Dead_Down, "kxPlAct_Dmg_Dead_Down", kxPlAct_Damage);

kxPlAct_Dmg_Dead_Down::kxPlAct_Dmg_Dead_Down(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                             int32_t priority)
    : kxPlAct_Damage(owner, manager, name, priority) {}

// Runs the state machine; the action's states are added by its constructor.
bool kxPlAct_Dmg_Dead_Down::Ctrl() {
  CtrlStateManager();
  return true;
}
