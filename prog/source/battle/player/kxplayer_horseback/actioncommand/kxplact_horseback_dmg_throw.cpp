#include "battle/player/kxplayer_horseback/actioncommand/kxplact_horseback_dmg_throw.h"

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/player/damage/kxplayerdamage.h"
#include "battle/player/damageparam/kxdamageparam.h"
#include "battle/player/kxplayer/action/kxplayeractionid.h"
#include "battle/player/kxplayer/kxplayerhitcommon.h"
#include "battle/player/kxplayer_horseback/kxplayer_horsebackstyle.h"
#include "cmn/kxgame.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_Horseback_Dmg_Throw, "kxPlAct_Horseback_Dmg_Throw", kxPlAct_Dmg_Throw);

kxPlAct_Horseback_Dmg_Throw::kxPlAct_Horseback_Dmg_Throw(kxPlayer* owner, kxPlayerActionManager* manager,
                                                         const char* name, int32_t priority)
    : kxPlAct_Dmg_Throw(owner, manager, name, priority), rider(IsKindOf<kxPlayer_HorsebackStyle>(owner)) {}

void kxPlAct_Horseback_Dmg_Throw::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  riding = rider != nullptr && rider->IsRiding() != 0 ? 1 : 0;
  if (riding == 0) {
    kxPlAct_Dmg_Throw::Begin(previousId, previous);
    return;
  }
  // No thrown motion and no hold: the rider's current motion fires nothing
  // more, and the window opens for the escape that throws it off.
  rider->MarkEventsFired();
  work0 = GetEscapeFrames() - 1;
  // The record of the grab that caught the rider. The catch's reaction
  // begins after the frame of its hit (the hit's own step requests it), so
  // this is the newest entry of the damage history, not this frame's record;
  // an entry of another kind of hit stays as it is.
  kxPlayerDamage* damage = rider->GetDamage();
  kxDamageInfo* hit = damage != nullptr ? damage->GetNewestHitForUpdate() : nullptr;
  if (hit != nullptr && kxhit::IsGrabKind(GetDamageParam(hit->damageId))) {
    hit->reactionRateZ = 0.0f;
    hit->reactionAddZ = rider->GetThrowCancelReactionV();
    hit->reactionRateXY = 0.0f;
    hit->reactionAddXY = rider->GetThrowCancelReactionH();
  }
  work1 = 1;
}

bool kxPlAct_Horseback_Dmg_Throw::IsEscapeInput(bool firstFrame) {
  return riding != 0 || kxPlAct_Dmg_Throw::IsEscapeInput(firstFrame);
}

bool kxPlAct_Horseback_Dmg_Throw::CtrlInput() {
  if (riding == 0) {
    work2 = kPlActThrowDefence;
    return kxPlAct_Dmg_Throw::CtrlInput();
  }
  // The broken throw sends the rider into the air reaction.
  work2 = kPlActDmgAir;
  const bool result = kxPlAct_Dmg_Throw::CtrlInput();
  rider->ReleaseHorseHolds();
  rider->ThrowOffHorse(false);
  rider->SetMounting(0);
  return result;
}

void kxPlAct_Horseback_Dmg_Throw::End(int32_t nextId, kxPlayerActionCommand* next) {
  if (riding != 0) {
    // The rider was never held: only the thrower's time-stop request and
    // the damage reaction's own end.
    kxPlayer* enemy = GetEnemy();
    kxDuelManager* duel = kxGame::Get().owned.duelManager;
    if (enemy != nullptr && duel != nullptr) duel->GetTimeStopManager().ClearStopRequest(enemy->GetSide());
    kxPlAct_Damage::End(nextId, next);
  } else {
    kxPlAct_Dmg_Throw::End(nextId, next);
  }
  if (owner != nullptr) owner->reactionWords.escapeWindow = 0;
  work1 = 0;
}
