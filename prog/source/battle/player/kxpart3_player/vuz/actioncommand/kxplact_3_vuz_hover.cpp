#include "battle/player/kxpart3_player/vuz/actioncommand/kxplact_3_vuz_hover.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_3_VUZ_Hover, "kxPlAct_3_VUZ_Hover", kxPlAct_SpecialMove);

kxPlAct_3_VUZ_Hover::kxPlAct_3_VUZ_Hover(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                         int32_t priority)
    : kxPlAct_SpecialMove(owner, manager, name, priority) {}
