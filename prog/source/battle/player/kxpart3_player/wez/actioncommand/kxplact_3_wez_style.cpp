#include "battle/player/kxpart3_player/wez/actioncommand/kxplact_3_wez_style.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_3_WEZ_Style, "kxPlAct_3_WEZ_Style", kxPlAct_SpecialMove);

kxPlAct_3_WEZ_Style::kxPlAct_3_WEZ_Style(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                         int32_t priority)
    : kxPlAct_SpecialMove(owner, manager, name, priority) {}
