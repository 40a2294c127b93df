#include "battle/player/kxpart4_player/xaw/actioncommand/kxplact_4_xaw_hha_owner_stand.h"

#include "battle/player/kxpart4_player/xaw/kxplayer_4_xaw.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_normalattack.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_4_XAW_HHA_Owner_Stand, "kxPlAct_4_XAW_HHA_Owner_Stand", kxPlAct_HHA_Owner_Stand);

kxPlAct_4_XAW_HHA_Owner_Stand::kxPlAct_4_XAW_HHA_Owner_Stand(kxPlayer* owner, kxPlayerActionManager* manager,
                                                             const char* name, int32_t priority)
    : kxPlAct_HHA_Owner_Stand(owner, manager, name, priority) {}

void kxPlAct_4_XAW_HHA_Owner_Stand::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  if (auto* xaw = IsKindOf<kxPlayer_4_XAW>(owner)) {
    const kxPlayerActionCommand* left = manager != nullptr ? manager->GetAction(previousId) : previous;
    xaw->superFromCancel =
        IsKindOf<const kxPlAct_NormalAttack>(left) != nullptr || IsKindOf<const kxPlAct_SpecialMove>(left) != nullptr
            ? 1
            : 0;
  }
  kxPlAct_HHA_Owner_Stand::Begin(previousId, previous);
}

uint32_t kxPlAct_4_XAW_HHA_Owner_Stand::GetButtonStrength() {
  uint32_t bits = kxPlAct_HHA_Owner_Stand::GetButtonStrength();
  const auto* xaw = IsKindOf<kxPlayer_4_XAW>(owner);
  if (xaw != nullptr && xaw->superFromCancel == 1) bits |= kCancelStrengthBit;
  return bits;
}
