#include "battle/player/kxplayer/action/actioncommand/kxplact_spm_hittingvariableloop.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_SPM_HittingVariableLoop, "kxPlAct_SPM_HittingVariableLoop", kxPlAct_SPM_HittingButton);

kxPlAct_SPM_HittingVariableLoop::kxPlAct_SPM_HittingVariableLoop(kxPlayer* owner, kxPlayerActionManager* manager,
                                                                 const char* name, int32_t priority)
    : kxPlAct_SPM_HittingButton(owner, manager, name, priority) {}
