#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_rushspeedcompare_lose.h"

#include "battle/player/kxplayer.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_Dmg_RushSpeedCompare_Lose, "kxPlAct_Dmg_RushSpeedCompare_Lose", kxPlAct_Damage);

kxPlAct_Dmg_RushSpeedCompare_Lose::kxPlAct_Dmg_RushSpeedCompare_Lose(kxPlayer* owner, kxPlayerActionManager* manager,
                                                                     const char* name, int32_t priority)
    : kxPlAct_Damage(owner, manager, name, priority) {
  anmId = 179;
}

void kxPlAct_Dmg_RushSpeedCompare_Lose::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlAct_Damage::Begin(previousId, previous);
  if (owner == nullptr || !StartReactionAnm(previousId)) return;
  // The loser stands still for 10 frames of the duel.
  owner->QueueDelayedCall20(10, 0);
}

bool kxPlAct_Dmg_RushSpeedCompare_Lose::Ctrl() {
  if (owner != nullptr && owner->IsAnmEnd()) manager->RequestFallOrFallback();
  return true;
}
