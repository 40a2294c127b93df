#include "battle/player/kxplayer_stand/actioncommand/kxplact_dmg_blown_spin_stand.h"

#include "battle/player/kxplayer_stand/actioncommand/kxstandactionsupport.h"
#include "battle/player/kxplayer_stand/kxplayer_standstyle.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_Dmg_Blown_Spin_Stand, "kxPlAct_Dmg_Blown_Spin_Stand", kxPlAct_Dmg_Blown_Spin);

kxPlAct_Dmg_Blown_Spin_Stand::kxPlAct_Dmg_Blown_Spin_Stand(kxPlayer* owner, kxPlayerActionManager* manager,
                                                           const char* name, int32_t priority)
    : kxPlAct_Dmg_Blown_Spin(owner, manager, name, priority), style(kxStandStyleOf(owner)) {}

void kxPlAct_Dmg_Blown_Spin_Stand::End(int32_t nextId, kxPlayerActionCommand* next) {
  if (style != nullptr && style->WithdrawsStandAfterBlownSpin(nextId, next) && style->IsStandOut() &&
      !style->IsStandWithdrawn())
    style->WithdrawStand(1);
  kxPlAct_Dmg_Blown_Spin::End(nextId, next);
}
