#include "battle/player/kxplayer_stand/actioncommand/kxplact_just_guard_stand.h"

#include "battle/player/kxplayer_stand/actioncommand/kxstandactionsupport.h"
#include "battle/player/kxplayer_stand/kxplayer_standstyle.h"
#include "battle/player/stand/kxcharacter_stand.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_Just_Guard_Stand, "kxPlAct_Just_Guard_Stand", kxPlAct_Just_Guard);

kxPlAct_Just_Guard_Stand::kxPlAct_Just_Guard_Stand(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                                   int32_t priority)
    : kxPlAct_Just_Guard(owner, manager, name, priority), style(kxStandStyleOf(owner)) {}

void kxPlAct_Just_Guard_Stand::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlAct_Just_Guard::Begin(previousId, previous);
  const kxCharacter_Stand* stand = kxStandOf(style);
  if (stand == nullptr || !style->IsStandOut()) return;
  // The start animation the guard chose for the fighter.
  if (stAnmId != 0 && !stand->HasAnm(stAnmId)) {
    style->WithdrawStand(1);
    standWithdrawn = 1;
  }
}

void kxPlAct_Just_Guard_Stand::End(int32_t nextId, kxPlayerActionCommand* next) {
  if (standWithdrawn != 0) {
    style->RestoreWithdrawnStand(1, 0);
    standWithdrawn = 0;
  }
  kxPlAct_Just_Guard::End(nextId, next);
}
