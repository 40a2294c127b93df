#include "battle/player/kxpart3_player/waj/actioncommand/kxplact_3_waj_spmd_executability_bunshin.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_3_WAJ_SPMD_Executability_Bunshin, "kxPlAct_3_WAJ_SPMD_Executability_Bunshin",
                      kxPlAct_SpecialMove);

kxPlAct_3_WAJ_SPMD_Executability_Bunshin::kxPlAct_3_WAJ_SPMD_Executability_Bunshin(kxPlayer* owner,
                                                                                   kxPlayerActionManager* manager,
                                                                                   const char* name, int32_t priority)
    : kxPlAct_SpecialMove(owner, manager, name, priority) {}
