#include "battle/player/kxplayer/action/actioncommand/kxplact_nut_crouch.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_Nut_Crouch, "kxPlAct_Nut_Crouch", kxPlAct_Nut);

kxPlAct_Nut_Crouch::kxPlAct_Nut_Crouch(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                       int32_t priority)
    : kxPlAct_Nut(owner, manager, name, priority) {}

// Runs the state machine; the action's states are added by its constructor.
bool kxPlAct_Nut_Crouch::Ctrl() {
  CtrlStateManager();
  return true;
}
