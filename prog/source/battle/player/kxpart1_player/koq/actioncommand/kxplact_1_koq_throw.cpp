#include "battle/player/kxpart1_player/koq/actioncommand/kxplact_1_koq_throw.h"

#include "battle/character/kxcharactermanager.h"
#include "battle/player/damage/kxdamageinfo.h"
#include "battle/player/damage/kxplayerdamage.h"
#include "battle/player/kxplayer.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_1_KOQ_Throw, "kxPlAct_1_KOQ_Throw", kxPlAct_Throw);

kxPlAct_1_KOQ_Throw::kxPlAct_1_KOQ_Throw(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                         int32_t priority)
    : kxPlAct_Throw(owner, manager, name, priority) {}

bool kxPlAct_1_KOQ_Throw::OnMotionEvent(int32_t kind, int32_t parameter) {
  (void)parameter;
  if (kind != 0 || phase != kGrabbing || owner == nullptr) return true;
  // Without a held opponent there is no hit to ask about.
  const kxPlayer* held = owner->GetLinkedPlayer();
  const kxPlayerDamage* damage = held != nullptr ? held->GetDamage() : nullptr;
  if (damage == nullptr) return true;
  const int32_t attackerId = damage->GetLatestReactionHit().attackerObjectId;
  if (attackerId < 0) return true;
  const kxPlayer* attacker = owner->GetCharacterManager().FindPlayer(static_cast<uint32_t>(attackerId));
  if (attacker == owner) OnCatch();
  return true;
}
