#include "battle/player/kxplayer_stand/actioncommand/kxplact_hha_owner_stand.h"

#include "battle/player/kxplayer_stand/actioncommand/kxstandactionsupport.h"
#include "battle/player/stand/kxcharacter_stand.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_HHA_Owner_Stand, "kxPlAct_HHA_Owner_Stand", kxPlAct_SPM_Owner_Stand);

kxPlAct_HHA_Owner_Stand::kxPlAct_HHA_Owner_Stand(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                                 int32_t priority)
    : kxPlAct_SPM_Owner_Stand(owner, manager, name, priority) {}

bool kxPlAct_HHA_Owner_Stand::IsExecutable(int32_t button) {
  constexpr uint32_t kCancelSuperMoves = 0x80000u;
  return IsExecutableWith(kCancelSuperMoves, button);
}

void kxPlAct_HHA_Owner_Stand::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  if (kxCharacter_Stand* stand = kxStandOf(style)) {
    stand->motionFollow = 1;
    stand->actionOn = 1;
    stand->ReturnToOwnerIfDone(0);
  }
  kxPlAct_SPM_Owner_Stand::Begin(previousId, previous);
}
