#include "battle/player/kxplayer/action/actioncommand/kxplact_supportappeal.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_SupportAppeal, "kxPlAct_SupportAppeal", kxPlayerActionCommand);

kxPlAct_SupportAppeal::kxPlAct_SupportAppeal(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                             int32_t priority)
    : kxPlayerActionCommand(owner, manager, name, priority) {}

// Runs the state machine; the action's states are added by its constructor.
bool kxPlAct_SupportAppeal::Ctrl() {
  CtrlStateManager();
  return true;
}
