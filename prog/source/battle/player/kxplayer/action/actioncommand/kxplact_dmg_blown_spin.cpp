#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_blown_spin.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_Dmg_Blown_Spin, "kxPlAct_Dmg_Blown_Spin", kxPlAct_Dmg_Blown);

kxPlAct_Dmg_Blown_Spin::kxPlAct_Dmg_Blown_Spin(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                               int32_t priority)
    : kxPlAct_Dmg_Blown(owner, manager, name, priority) {}

// Runs the state machine; the action's states are added by its constructor.
bool kxPlAct_Dmg_Blown_Spin::Ctrl() {
  CtrlStateManager();
  return true;
}
