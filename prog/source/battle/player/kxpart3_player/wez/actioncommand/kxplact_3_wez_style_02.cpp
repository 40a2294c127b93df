#include "battle/player/kxpart3_player/wez/actioncommand/kxplact_3_wez_style_02.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_3_WEZ_Style_02, "kxPlAct_3_WEZ_Style_02", kxPlAct_Style);

kxPlAct_3_WEZ_Style_02::kxPlAct_3_WEZ_Style_02(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                               int32_t priority)
    : kxPlAct_Style(owner, manager, name, priority) {}
