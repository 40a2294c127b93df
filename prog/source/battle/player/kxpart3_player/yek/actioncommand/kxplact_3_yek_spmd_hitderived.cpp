#include "battle/player/kxpart3_player/yek/actioncommand/kxplact_3_yek_spmd_hitderived.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_3_YEK_SPMD_HitDerived, "kxPlAct_3_YEK_SPMD_HitDerived", kxPlAct_SpecialMove);

kxPlAct_3_YEK_SPMD_HitDerived::kxPlAct_3_YEK_SPMD_HitDerived(kxPlayer* owner, kxPlayerActionManager* manager,
                                                             const char* name, int32_t priority)
    : kxPlAct_SpecialMove(owner, manager, name, priority) {}
