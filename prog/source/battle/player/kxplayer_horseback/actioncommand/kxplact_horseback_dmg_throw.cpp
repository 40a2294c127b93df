#include "battle/player/kxplayer_horseback/actioncommand/kxplact_horseback_dmg_throw.h"

#include "battle/player/damage/kxplayerdamage.h"
#include "battle/player/damageparam/kxdamageparam.h"
#include "battle/player/kxplayer_horseback/kxplayer_horsebackstyle.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_Horseback_Dmg_Throw, "kxPlAct_Horseback_Dmg_Throw", kxPlAct_Dmg_Throw);

kxPlAct_Horseback_Dmg_Throw::kxPlAct_Horseback_Dmg_Throw(kxPlayer* owner, kxPlayerActionManager* manager,
                                                         const char* name, int32_t priority)
    : kxPlAct_Dmg_Throw(owner, manager, name, priority), rider(IsKindOf<kxPlayer_HorsebackStyle>(owner)) {}

void kxPlAct_Horseback_Dmg_Throw::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  if (rider != nullptr && rider->IsRiding() != 0) {
    // The throw's reaction speeds are the rider's throw-cancel speeds
    // whatever the hit's row says.
    const kxPlayerDamage* damage = rider->GetDamage();
    if (damage != nullptr && GetDamageParam(damage->GetCurrentHit().damageId) != nullptr) {
      // The record of this frame's hit (a frame without one answers the
      // damage component's empty record, which has no row and stays as it is).
      kxDamageInfo& hit = const_cast<kxDamageInfo&>(damage->GetCurrentHit());
      hit.reactionRateZ = 0.0f;
      hit.reactionAddZ = rider->GetThrowCancelReactionV();
      hit.reactionRateXY = 0.0f;
      hit.reactionAddXY = rider->GetThrowCancelReactionH();
    }
    rider->FallOffHorse(false);
  }
  kxPlAct_Dmg_Throw::Begin(previousId, previous);
}
