#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_basic.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_Dmg_Basic, "kxPlAct_Dmg_Basic", kxPlAct_Damage);

kxPlAct_Dmg_Basic::kxPlAct_Dmg_Basic(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                     int32_t priority)
    : kxPlAct_Damage(owner, manager, name, priority) {}

// Runs the state machine; the action's states are added by its constructor.
bool kxPlAct_Dmg_Basic::Ctrl() {
  CtrlStateManager();
  return true;
}
