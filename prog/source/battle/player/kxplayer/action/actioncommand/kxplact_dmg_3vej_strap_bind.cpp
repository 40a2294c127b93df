#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_3vej_strap_bind.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_Dmg_3VEJ_Strap_Bind, "kxPlAct_Dmg_3VEJ_Strap_Bind", kxPlAct_Dmg_Bind);

kxPlAct_Dmg_3VEJ_Strap_Bind::kxPlAct_Dmg_3VEJ_Strap_Bind(kxPlayer* owner, kxPlayerActionManager* manager,
                                                         const char* name, int32_t priority)
    : kxPlAct_Dmg_Bind(owner, manager, name, priority) {}

// Runs the state machine; the action's states are added by its constructor.
bool kxPlAct_Dmg_3VEJ_Strap_Bind::Ctrl() {
  CtrlStateManager();
  return true;
}
