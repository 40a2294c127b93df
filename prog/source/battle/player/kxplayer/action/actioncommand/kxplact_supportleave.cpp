#include "battle/player/kxplayer/action/actioncommand/kxplact_supportleave.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_SupportLeave, "kxPlAct_SupportLeave", kxPlayerActionCommand);

kxPlAct_SupportLeave::kxPlAct_SupportLeave(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                           int32_t priority)
    : kxPlayerActionCommand(owner, manager, name, priority) {}

// Runs the state machine; the action's states are added by its constructor.
bool kxPlAct_SupportLeave::Ctrl() {
  CtrlStateManager();
  return true;
}
