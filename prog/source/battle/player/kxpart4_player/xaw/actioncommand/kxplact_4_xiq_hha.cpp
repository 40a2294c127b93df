#include "battle/player/kxpart4_player/xaw/actioncommand/kxplact_4_xiq_hha.h"

#include "battle/player/kxpart4_player/xaw/kxplayer_4_xaw.h"
#include "battle/player/stand/kxcharacter_stand.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_4_XIQ_HHA, "kxPlAct_4_XIQ_HHA", kxPlAct_SpecialMove);

kxPlAct_4_XIQ_HHA::kxPlAct_4_XIQ_HHA(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                     int32_t priority)
    : kxPlAct_SpecialMove(owner, manager, name, priority) {}

uint32_t kxPlAct_4_XIQ_HHA::GetButtonStrength() {
  uint32_t bits = kxPlAct_SpecialMove::GetButtonStrength();
  const auto* stand = IsKindOf<kxCharacter_Stand>(owner);
  const auto* xaw = stand != nullptr ? IsKindOf<kxPlayer_4_XAW>(stand->GetOwner()) : nullptr;
  if (xaw != nullptr && xaw->superFromCancel == 1) bits |= kCancelStrengthBit;
  return bits;
}
