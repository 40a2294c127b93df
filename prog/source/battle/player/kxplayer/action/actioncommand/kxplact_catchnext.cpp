#include "battle/player/kxplayer/action/actioncommand/kxplact_catchnext.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_CatchNext, "kxPlAct_CatchNext", kxPlayerActionCommand);

kxPlAct_CatchNext::kxPlAct_CatchNext(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                     int32_t priority)
    : kxPlayerActionCommand(owner, manager, name, priority) {}

// Runs the state machine; the action's states are added by its constructor.
bool kxPlAct_CatchNext::Ctrl() {
  CtrlStateManager();
  return true;
}
