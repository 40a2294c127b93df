#include "battle/player/kxplayer/action/actioncommand/kxplact_throw_cancel.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_Throw_Cancel, "kxPlAct_Throw_Cancel", kxPlayerActionCommand);

kxPlAct_Throw_Cancel::kxPlAct_Throw_Cancel(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                           int32_t priority)
    : kxPlayerActionCommand(owner, manager, name, priority) {}

// Runs the state machine; the action's states are added by its constructor.
bool kxPlAct_Throw_Cancel::Ctrl() {
  CtrlStateManager();
  return true;
}
