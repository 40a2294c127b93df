#include "battle/player/kxplayer/action/actioncommand/kxplact_jmp_prepare.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_Jmp_Prepare, "kxPlAct_Jmp_Prepare", kxPlAct_Jmp);

kxPlAct_Jmp_Prepare::kxPlAct_Jmp_Prepare(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                         int32_t priority)
    : kxPlAct_Jmp(owner, manager, name, priority) {}

// Runs the state machine; the action's states are added by its constructor.
bool kxPlAct_Jmp_Prepare::Ctrl() {
  CtrlStateManager();
  return true;
}
