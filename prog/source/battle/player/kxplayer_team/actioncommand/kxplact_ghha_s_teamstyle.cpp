#include "battle/player/kxplayer_team/actioncommand/kxplact_ghha_s_teamstyle.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_GHHA_S_TeamStyle, "kxPlAct_GHHA_S_TeamStyle", kxPlAct_GHHA_S_Stand);

kxPlAct_GHHA_S_TeamStyle::kxPlAct_GHHA_S_TeamStyle(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                                   int32_t priority)
    : kxPlAct_GHHA_S_Stand(owner, manager, name, priority) {}
