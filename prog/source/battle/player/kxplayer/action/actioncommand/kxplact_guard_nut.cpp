#include "battle/player/kxplayer/action/actioncommand/kxplact_guard_nut.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_Guard_Nut, "kxPlAct_Guard_Nut", kxPlayerActionCommand);

kxPlAct_Guard_Nut::kxPlAct_Guard_Nut(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                     int32_t priority)
    : kxPlayerActionCommand(owner, manager, name, priority) {}

// Runs the state machine; the action's states are added by its constructor.
bool kxPlAct_Guard_Nut::Ctrl() {
  CtrlStateManager();
  return true;
}
