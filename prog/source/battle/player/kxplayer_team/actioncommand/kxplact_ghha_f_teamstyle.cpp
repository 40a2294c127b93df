#include "battle/player/kxplayer_team/actioncommand/kxplact_ghha_f_teamstyle.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_GHHA_F_TeamStyle, "kxPlAct_GHHA_F_TeamStyle", kxPlAct_GHHA_F_Stand);

kxPlAct_GHHA_F_TeamStyle::kxPlAct_GHHA_F_TeamStyle(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                                   int32_t priority)
    : kxPlAct_GHHA_F_Stand(owner, manager, name, priority) {}
