#include "battle/duelmanager/kxdueltimestopmanager.h"

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/player/damage/kxplayerdamage.h"
#include "battle/player/kxplayer.h"
#include "battle/supportchara/kxsupportchara.h"
#include "cmn/kxgame.h"

namespace {

// The damage components of a side's fighter and support character.
template <class Fn>
void ForSideDamage(int32_t side, Fn fn) {
  const kxDuelManager* duel = kxGame::Get().owned.duelManager;
  if (duel == nullptr) return;
  kxPlayer* fighter = duel->GetPlayer(side);
  const kxSupportChara* support = duel->GetSupport(side);
  kxPlayer* supportFighter = support != nullptr ? support->GetFighter() : nullptr;
  for (kxPlayer* p : {fighter, supportFighter})
    if (kxPlayerDamage* damage = p != nullptr ? p->GetDamage() : nullptr) fn(*damage);
}

}  // namespace

void kxDuelTimeStopManager::BeginTimeStop(int32_t side) {
  if (side < 0 || side > 1) return;
  stopping[side] = 1;
  active = 1;
  ForSideDamage(1 - side, [](kxPlayerDamage& d) { d.BeginTimeStopDeferral(); });
}

void kxDuelTimeStopManager::EndTimeStop(int32_t side) {
  if (side < 0 || side > 1 || stopping[side] == 0) return;
  stopping[side] = 0;
  active = stopping[0] != 0 || stopping[1] != 0 ? 1 : 0;
  ForSideDamage(1 - side, [](kxPlayerDamage& d) { d.EndTimeStopDeferral(); });
}
