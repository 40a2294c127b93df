#include "battle/player/kxplayer_stand/actioncommand/kxplact_throw_stand.h"

#include "battle/player/kxplayer_stand/actioncommand/kxstandactionsupport.h"
#include "battle/player/kxplayer_stand/kxplayer_standstyle.h"
#include "battle/player/stand/kxcharacter_stand.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_Throw_Stand, "kxPlAct_Throw_Stand", kxPlAct_Throw);

namespace {
constexpr int32_t kActThrowCancel = 128;
}  // namespace

kxPlAct_Throw_Stand::kxPlAct_Throw_Stand(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                         int32_t priority)
    : kxPlAct_Throw(owner, manager, name, priority), style(kxStandStyleOf(owner)) {}

void kxPlAct_Throw_Stand::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlAct_Throw::Begin(previousId, previous);
  const kxCharacter_Stand* stand = kxStandOf(style);
  if (stand == nullptr || !style->IsStandOut()) return;
  if (!stand->HasAnm(backThrow != 0 ? kAnmBackGrab : kAnmForwardGrab)) {
    style->WithdrawStand(1);
    standWithdrawn = 1;
  }
}

void kxPlAct_Throw_Stand::End(int32_t nextId, kxPlayerActionCommand* next) {
  if (standWithdrawn != 0) {
    // An escaped throw hands the withdrawn Stand over to the escape.
    if (nextId != kActThrowCancel) {
      if (kxCharacter_Stand* stand = kxStandOf(style); stand != nullptr && stand->GetRequestedStandState() == "NoDisp")
        stand->RequestStandState(stand->GetStandState().c_str());
      style->RestoreWithdrawnStand(1, 0);
    }
    standWithdrawn = 0;
  }
  kxPlAct_Throw::End(nextId, next);
}
