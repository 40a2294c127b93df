#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_replacecomboweightid.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_SPMD_ReplaceComboWeightID, "kxPlAct_SPMD_ReplaceComboWeightID",
                      kxPlAct_SpecialMove_Decorator);

kxPlAct_SPMD_ReplaceComboWeightID::kxPlAct_SPMD_ReplaceComboWeightID(kxPlAct_SpecialMove* inner, kxPlayer* owner,
                                                                     kxPlayerActionManager* manager, const char* name,
                                                                     int32_t priority)
    : kxPlAct_SpecialMove_Decorator(inner, owner, manager, name, priority) {}
