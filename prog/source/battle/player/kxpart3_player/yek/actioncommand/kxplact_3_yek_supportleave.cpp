#include "battle/player/kxpart3_player/yek/actioncommand/kxplact_3_yek_supportleave.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_3_YEK_SupportLeave, "kxPlAct_3_YEK_SupportLeave", kxPlAct_SupportLeave);

kxPlAct_3_YEK_SupportLeave::kxPlAct_3_YEK_SupportLeave(kxPlayer* owner, kxPlayerActionManager* manager,
                                                       const char* name, int32_t priority)
    : kxPlAct_SupportLeave(owner, manager, name, priority) {}
