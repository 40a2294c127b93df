#include "battle/player/kxplayer/action/actioncommand/kxplact_supportreversal.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_SupportReversal, "kxPlAct_SupportReversal", kxPlayerActionCommand);

kxPlAct_SupportReversal::kxPlAct_SupportReversal(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                                 int32_t priority)
    : kxPlayerActionCommand(owner, manager, name, priority) {}

// Runs the state machine; the action's states are added by its constructor.
bool kxPlAct_SupportReversal::Ctrl() {
  CtrlStateManager();
  return true;
}
