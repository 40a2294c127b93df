#include "battle/player/kxpart3_player/vuz/actioncommand/kxplact_3_vuz_spmd_triggerkey.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_3_VUZ_SPMD_TriggerKey, "kxPlAct_3_VUZ_SPMD_TriggerKey", kxPlAct_SPMD_TriggerKey);

kxPlAct_3_VUZ_SPMD_TriggerKey::kxPlAct_3_VUZ_SPMD_TriggerKey(kxPlAct_SpecialMove* inner, kxPlayer* owner,
                                                             kxPlayerActionManager* manager, const char* name,
                                                             int32_t priority)
    : kxPlAct_SPMD_TriggerKey(inner, owner, manager, name, priority) {}
