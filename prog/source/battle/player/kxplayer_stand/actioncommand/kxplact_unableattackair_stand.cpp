#include "battle/player/kxplayer_stand/actioncommand/kxplact_unableattackair_stand.h"

#include "battle/player/kxplayer_stand/actioncommand/kxplact_unableattack_stand.h"
#include "battle/player/kxplayer_stand/actioncommand/kxstandactionsupport.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_UnableAttackAir_Stand, "kxPlAct_UnableAttackAir_Stand", kxPlAct_UnableAttack_Stand);

kxPlAct_UnableAttackAir_Stand::kxPlAct_UnableAttackAir_Stand(kxPlayer* owner, kxPlayerActionManager* manager,
                                                             const char* name, int32_t priority)
    : kxPlAct_UnableAttackAir(owner, manager, name, priority), style(kxStandStyleOf(owner)) {}

void kxPlAct_UnableAttackAir_Stand::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxInterruptStandAtOnce(style);
  kxPlAct_UnableAttackAir::Begin(previousId, previous);
}
