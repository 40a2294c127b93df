#include "battle/player/kxpart3_player/yek/actioncommand/kxplact_3_yek_spm_hightension.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_3_YEK_SPM_HighTension, "kxPlAct_3_YEK_SPM_HighTension", kxPlAct_SpecialMove);

kxPlAct_3_YEK_SPM_HighTension::kxPlAct_3_YEK_SPM_HighTension(kxPlayer* owner, kxPlayerActionManager* manager,
                                                             const char* name, int32_t priority)
    : kxPlAct_SpecialMove(owner, manager, name, priority) {}
