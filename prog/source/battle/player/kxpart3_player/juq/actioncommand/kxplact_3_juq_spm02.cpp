#include "battle/player/kxpart3_player/juq/actioncommand/kxplact_3_juq_spm02.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_3_JUQ_SPM02, "kxPlAct_3_JUQ_SPM02", kxPlAct_SPM_SLE);

kxPlAct_3_JUQ_SPM02::kxPlAct_3_JUQ_SPM02(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                         int32_t priority)
    : kxPlAct_SPM_SLE(owner, manager, name, priority) {}
