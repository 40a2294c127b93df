#include "battle/player/kxplayer_stand/actioncommand/kxplact_provoke_stand.h"

#include "battle/player/kxplayer_stand/actioncommand/kxstandactionsupport.h"
#include "battle/player/kxplayer_stand/kxplayer_standstyle.h"
#include "battle/player/stand/kxcharacter_stand.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_Provoke_Stand, "kxPlAct_Provoke_Stand", kxPlAct_Provoke);

namespace {
// The taunt's loop state.
constexpr const char* kTauntLoop = "lp";
}  // namespace

kxPlAct_Provoke_Stand::kxPlAct_Provoke_Stand(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                             int32_t priority)
    : kxPlAct_Provoke(owner, manager, name, priority), style(kxStandStyleOf(owner)) {}

bool kxPlAct_Provoke_Stand::CanStart(int32_t currentId) {
  if (style != nullptr && style->IsStandRush()) return false;
  return kxPlAct_Provoke::CanStart(currentId);
}

void kxPlAct_Provoke_Stand::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  const kxCharacter_Stand* stand = kxStandOf(style);
  if (stand != nullptr && style->IsStandOut()) {
    // The animations the taunt is about to choose.
    ChooseAnms();
    if (startAnm != 0 && !stand->HasAnm(startAnm)) {
      style->WithdrawStand(1);
      standWithdrawn = 1;
    }
  }
  kxPlAct_Provoke::Begin(previousId, previous);
}

void kxPlAct_Provoke_Stand::End(int32_t nextId, kxPlayerActionCommand* next) {
  if (standWithdrawn != 0) {
    style->RestoreWithdrawnStand(1, 0);
    standWithdrawn = 0;
  }
  kxCharacter_Stand* stand = kxStandOf(style);
  if (stand != nullptr && stateManager.IsState(kTauntLoop)) {
    stand->follow = 1;
    stand->motionFollow = 1;
    if (style->IsStandOut()) {
      stand->SetDirectionOnDuelAxis(style->GetFacing(), 1, 1);
      stand->UpdateFacing(0);
      stand->RestoreDefaultOffsets();
      stand->ReturnToOwnerIfDone(1);
    } else {
      stand->RequestStandState("NoDisp");
    }
  }
  kxPlAct_Provoke::End(nextId, next);
}
