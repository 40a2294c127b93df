#include "battle/player/kxplayer/action/actioncommand/kxplact_spm_jmp_prepare.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_SPM_Jmp_Prepare, "kxPlAct_SPM_Jmp_Prepare", kxPlAct_SpecialMove);

kxPlAct_SPM_Jmp_Prepare::kxPlAct_SPM_Jmp_Prepare(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                                 int32_t priority)
    : kxPlAct_SpecialMove(owner, manager, name, priority) {}

// Runs the state machine; the action's states are added by its constructor.
bool kxPlAct_SPM_Jmp_Prepare::Ctrl() {
  CtrlStateManager();
  return true;
}
