#include "battle/player/kxpart3_player/juq/actioncommand/kxplact_3_juq_spm03.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_3_JUQ_SPM03, "kxPlAct_3_JUQ_SPM03", kxPlAct_SpecialMove);

kxPlAct_3_JUQ_SPM03::kxPlAct_3_JUQ_SPM03(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                         int32_t priority)
    : kxPlAct_SpecialMove(owner, manager, name, priority) {}
