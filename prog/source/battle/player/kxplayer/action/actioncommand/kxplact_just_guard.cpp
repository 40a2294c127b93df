#include "battle/player/kxplayer/action/actioncommand/kxplact_just_guard.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_Just_Guard, "kxPlAct_Just_Guard", kxPlAct_Guard);

kxPlAct_Just_Guard::kxPlAct_Just_Guard(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                       int32_t priority)
    : kxPlAct_Guard(owner, manager, name, priority) {}

// Runs the state machine; the action's states are added by its constructor.
bool kxPlAct_Just_Guard::Ctrl() {
  CtrlStateManager();
  return true;
}
