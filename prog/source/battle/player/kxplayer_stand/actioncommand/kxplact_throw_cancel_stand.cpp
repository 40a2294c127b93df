#include "battle/player/kxplayer_stand/actioncommand/kxplact_throw_cancel_stand.h"

#include "battle/player/kxplayer_stand/actioncommand/kxstandactionsupport.h"
#include "battle/player/kxplayer_stand/kxplayer_standstyle.h"
#include "battle/player/stand/kxcharacter_stand.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_Throw_Cancel_Stand, "kxPlAct_Throw_Cancel_Stand", kxPlAct_Throw_Cancel);

namespace {
constexpr int32_t kActThrow = 127;
}  // namespace

kxPlAct_Throw_Cancel_Stand::kxPlAct_Throw_Cancel_Stand(kxPlayer* owner, kxPlayerActionManager* manager,
                                                       const char* name, int32_t priority)
    : kxPlAct_Throw_Cancel(owner, manager, name, priority), style(kxStandStyleOf(owner)) {}

void kxPlAct_Throw_Cancel_Stand::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  if (kxCharacter_Stand* stand = kxStandOf(style)) {
    if (previousId == kActThrow && style->IsStandWithdrawn()) {
      standWithdrawn = 1;
    } else if (style->IsStandOut() && anmId != 0 && !stand->HasAnm(anmId)) {
      style->WithdrawStand(1);
      standWithdrawn = 1;
    }
    if (stand->IsStandState("Atk"))
      stand->ReturnToIdleState(0);
    else if (stand->IsStandState("SpecialMove"))
      stand->LeaveSpecialMove(0);
    stand->follow = 1;
    stand->motionFollow = 1;
  }
  kxPlAct_Throw_Cancel::Begin(previousId, previous);
}

void kxPlAct_Throw_Cancel_Stand::End(int32_t nextId, kxPlayerActionCommand* next) {
  if (standWithdrawn != 0) {
    style->RestoreWithdrawnStand(1, 0);
    standWithdrawn = 0;
  }
  kxPlayerActionCommand::End(nextId, next);
}
