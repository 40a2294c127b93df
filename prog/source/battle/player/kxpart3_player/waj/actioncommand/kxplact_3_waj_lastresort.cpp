#include "battle/player/kxpart3_player/waj/actioncommand/kxplact_3_waj_lastresort.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_3_WAJ_LastResort, "kxPlAct_3_WAJ_LastResort", kxPlAct_SpecialMove_Decorator);

kxPlAct_3_WAJ_LastResort::kxPlAct_3_WAJ_LastResort(kxPlAct_SpecialMove* inner, kxPlayer* owner,
                                                   kxPlayerActionManager* manager, const char* name, int32_t priority)
    : kxPlAct_SpecialMove_Decorator(inner, owner, manager, name, priority) {}
