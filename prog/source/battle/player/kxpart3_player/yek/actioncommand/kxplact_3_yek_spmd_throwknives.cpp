#include "battle/player/kxpart3_player/yek/actioncommand/kxplact_3_yek_spmd_throwknives.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_3_YEK_SPMD_ThrowKnives, "kxPlAct_3_YEK_SPMD_ThrowKnives", kxPlAct_SpecialMove_Decorator);

kxPlAct_3_YEK_SPMD_ThrowKnives::kxPlAct_3_YEK_SPMD_ThrowKnives(kxPlAct_SpecialMove* inner, kxPlayer* owner,
                                                               kxPlayerActionManager* manager, const char* name,
                                                               int32_t priority)
    : kxPlAct_SpecialMove_Decorator(inner, owner, manager, name, priority) {}
