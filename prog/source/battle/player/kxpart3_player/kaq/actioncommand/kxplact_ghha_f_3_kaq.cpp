#include "battle/player/kxpart3_player/kaq/actioncommand/kxplact_ghha_f_3_kaq.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_GHHA_F_3_KAQ, "kxPlAct_GHHA_F_3_KAQ", kxPlAct_GHHA_F_Stand);

kxPlAct_GHHA_F_3_KAQ::kxPlAct_GHHA_F_3_KAQ(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                           int32_t priority)
    : kxPlAct_GHHA_F_Stand(owner, manager, name, priority) {}
