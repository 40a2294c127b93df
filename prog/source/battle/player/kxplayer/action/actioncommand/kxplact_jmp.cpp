#include "battle/player/kxplayer/action/actioncommand/kxplact_jmp.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_Jmp, "kxPlAct_Jmp", kxPlayerActionCommand);

kxPlAct_Jmp::kxPlAct_Jmp(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority)
    : kxPlayerActionCommand(owner, manager, name, priority) {}

// Runs the state machine; the action's states are added by its constructor.
bool kxPlAct_Jmp::Ctrl() {
  CtrlStateManager();
  return true;
}
