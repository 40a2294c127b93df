#include "battle/player/kxplayer/action/actioncommand/kxplact_spm_hittingbutton.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_SPM_HittingButton, "kxPlAct_SPM_HittingButton", kxPlAct_SpecialMove);

kxPlAct_SPM_HittingButton::kxPlAct_SPM_HittingButton(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                                     int32_t priority)
    : kxPlAct_SpecialMove(owner, manager, name, priority) {}
