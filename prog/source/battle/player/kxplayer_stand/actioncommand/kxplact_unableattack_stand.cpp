#include "battle/player/kxplayer_stand/actioncommand/kxplact_unableattack_stand.h"

#include "battle/player/kxplayer_stand/actioncommand/kxstandactionsupport.h"
#include "battle/player/kxplayer_stand/kxplayer_standstyle.h"
#include "battle/player/stand/kxcharacter_stand.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_UnableAttack_Stand, "kxPlAct_UnableAttack_Stand", kxPlAct_UnableAttack);

void kxInterruptStandAtOnce(kxPlayer_StandStyle* style) {
  kxCharacter_Stand* stand = kxStandOf(style);
  if (stand == nullptr) return;
  if (stand->IsStandState("SpecialMove"))
    stand->LeaveSpecialMove(1);
  else if (stand->IsStandState("Atk"))
    stand->ReturnToIdleState(1);
}

kxPlAct_UnableAttack_Stand::kxPlAct_UnableAttack_Stand(kxPlayer* owner, kxPlayerActionManager* manager,
                                                       const char* name, int32_t priority)
    : kxPlAct_UnableAttack(owner, manager, name, priority), style(kxStandStyleOf(owner)) {}

void kxPlAct_UnableAttack_Stand::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxInterruptStandAtOnce(style);
  kxPlAct_UnableAttack::Begin(previousId, previous);
}
