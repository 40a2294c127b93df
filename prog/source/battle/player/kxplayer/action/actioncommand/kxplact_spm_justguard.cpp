#include "battle/player/kxplayer/action/actioncommand/kxplact_spm_justguard.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_SPM_JustGuard, "kxPlAct_SPM_JustGuard", kxPlAct_SpecialMove);

kxPlAct_SPM_JustGuard::kxPlAct_SPM_JustGuard(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                             int32_t priority)
    : kxPlAct_SpecialMove(owner, manager, name, priority) {}
