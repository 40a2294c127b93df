#include "battle/player/kxpart5_player/woj/actioncommand/kxplact_5_woj_throw.h"

#include "battle/player/damage/kxplayerdamage.h"
#include "battle/player/kxpart5_player/woj/kxplayer_5_woj.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_throw.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_5_WOJ_Throw, "kxPlAct_5_WOJ_Throw", kxPlAct_Throw_Stand);

kxPlAct_5_WOJ_Throw::kxPlAct_5_WOJ_Throw(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                         int32_t priority)
    : kxPlAct_Throw_Stand(owner, manager, name, priority) {
  woj = IsKindOf<kxPlayer_5_WOJ>(owner);
}

void kxPlAct_5_WOJ_Throw::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  if (woj == nullptr || woj->GetPartnerMode() == 1)
    kxPlAct_Throw::Begin(previousId, previous);
  else
    kxPlAct_Throw_Stand::Begin(previousId, previous);
}

void kxPlAct_5_WOJ_Throw::End(int32_t nextId, kxPlayerActionCommand* next) {
  if (woj == nullptr || woj->GetPartnerMode() == 1)
    kxPlAct_Throw::End(nextId, next);
  else
    kxPlAct_Throw_Stand::End(nextId, next);
}

bool kxPlAct_5_WOJ_Throw::OnMotionEvent(int32_t kind, int32_t parameter) {
  (void)parameter;
  if (kind != 0 || phase != kGrabbing || owner == nullptr) return true;
  // Only a grab of the fighter's own hit connects.
  const kxPlayer* linked = owner->GetLinkedPlayer();
  const kxPlayerDamage* damage = linked != nullptr ? linked->GetDamage() : nullptr;
  if (damage == nullptr || damage->GetCurrentHit().attackerObjectId != static_cast<int32_t>(owner->GetObjectId()))
    return true;
  OnCatch();
  return true;
}
