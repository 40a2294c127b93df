#include "battle/player/kxpart3_player/yek/actioncommand/kxplact_3_yek_ghha_l_extend_3xaw.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_3_YEK_GHHA_L_Extend_3XAW, "kxPlAct_3_YEK_GHHA_L_Extend_3XAW", kxPlAct_GHHA_L_Stand);

kxPlAct_3_YEK_GHHA_L_Extend_3XAW::kxPlAct_3_YEK_GHHA_L_Extend_3XAW(kxPlayer* owner, kxPlayerActionManager* manager,
                                                                   const char* name, int32_t priority)
    : kxPlAct_GHHA_L_Stand(owner, manager, name, priority) {}
