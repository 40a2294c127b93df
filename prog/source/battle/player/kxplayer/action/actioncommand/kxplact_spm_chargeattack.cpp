#include "battle/player/kxplayer/action/actioncommand/kxplact_spm_chargeattack.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_SPM_ChargeAttack, "kxPlAct_SPM_ChargeAttack", kxPlAct_SpecialMove);

kxPlAct_SPM_ChargeAttack::kxPlAct_SPM_ChargeAttack(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                                   int32_t priority)
    : kxPlAct_SpecialMove(owner, manager, name, priority) {}
