#include "battle/player/kxplayer/action/actioncommand/kxplact_spm_axismove.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_SPM_AxisMove, "kxPlAct_SPM_AxisMove", kxPlAct_SpecialMove);

kxPlAct_SPM_AxisMove::kxPlAct_SPM_AxisMove(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                           int32_t priority)
    : kxPlAct_SpecialMove(owner, manager, name, priority) {}
