#include "battle/player/kxpart3_player/vuz/actioncommand/kxplact_3_vuz_axismove.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_3_VUZ_AxisMove, "kxPlAct_3_VUZ_AxisMove", kxPlayerActionCommand);

kxPlAct_3_VUZ_AxisMove::kxPlAct_3_VUZ_AxisMove(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                               int32_t priority)
    : kxPlayerActionCommand(owner, manager, name, priority) {}
