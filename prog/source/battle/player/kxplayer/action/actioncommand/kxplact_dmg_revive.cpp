#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_revive.h"

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/kxbattledirectionmanager.h"
#include "battle/kxsituationfinish.h"
#include "battle/player/health/kxhealthmanager.h"
#include "battle/player/kxplayer.h"
#include "cmn/kxgame.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_Dmg_Revive, "kxPlAct_Dmg_Revive", kxPlAct_Damage);

namespace {

constexpr int32_t kAnmRevive = 601;
constexpr int32_t kReviveDirection = 10;
constexpr int32_t kRemovedConditions[] = {31, 32, 77};

}  // namespace

kxPlAct_Dmg_Revive::kxPlAct_Dmg_Revive(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                       int32_t priority)
    : kxPlAct_Damage(owner, manager, name, priority) {
  anmId = kAnmRevive;
  // No second direction step unless a fighter sets its wait.
  work2 = -1;
}

bool kxPlAct_Dmg_Revive::CanStart(int32_t currentId) {
  if (currentId != kPlActDeadDuelDownLand && currentId != kPlActDeadDuel) return false;
  if (owner == nullptr || !owner->HasAnm(kAnmRevive)) return false;
  const kxDuelManager* duel = kxGame::Get().owned.duelManager;
  return duel == nullptr || !duel->GetJudge().IsReviveBlockedInRound(-1);
}

void kxPlAct_Dmg_Revive::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlAct_Damage::Begin(previousId, previous);
  if (owner == nullptr) return;
  ReadKeepFrame();
  if (!PlayOrFallBack(anmId)) return;
  FaceAlongDuelAxis(0, 1);
  owner->UpdateFacing(1);
  ApplyKeepFrame(previousId);
  ApplyFallSetup();
  owner->ClearVelocity();
  owner->SetDownKind(3);
  owner->OnReviveStep();
  kxPostEventTo("OnRevive", 0, owner->GetSide());
  if (kxHealthManager* health = owner->GetHealthManager())
    for (int32_t id : kRemovedConditions) health->Remove(id);
  work0 = work1 = 0;
  reviveFrames = 0;
  owner->reactionWords.motionEventGate = 0;
  if (!IsOwnerTimeStopped() && !owner->IsHitStopPending()) BeginReviveDirection();
}

bool kxPlAct_Dmg_Revive::Ctrl() {
  if (owner == nullptr) return true;
  BeginReviveDirection();
  if (work0 == 0) {
    ++reviveFrames;
  } else if (work2 > 0 && ElapsedFrames() - reviveFrames >= work2) {
    EndReviveDirection();
  }
  if (owner->IsAnmEnd()) manager->RequestFallOrFallback();
  return true;
}

void kxPlAct_Dmg_Revive::BeginReviveDirection() {
  if (owner == nullptr || work0 != 0) return;
  work0 = 1;
  const int32_t side = owner->GetSide();
  if (kxBattleDirectionManager::IsDirecting(-1) && kxBattleDirectionManager::GetActor() != side) return;
  owner->reactionWords.motionEventGate = 1;
  owner->reactionWords.directionRate = 1.0f;
  owner->reactionWords.fadeOut = 0;
  owner->SetGravityRates(5, 0.2f);
  // A fighter with a partner holds the opponent while the partner shows.
  if (owner->GetLinkedPlayer() != nullptr) owner->RequestDisableCtrl(0);
  kxBattleDirectionManager::BeginDirection(side, kReviveDirection);
}

void kxPlAct_Dmg_Revive::EndReviveDirection() {
  if (owner == nullptr || work1 != 0) return;
  work1 = 1;
  owner->reactionWords.motionEventGate = 0;
  owner->reactionWords.fadeOut = 1;
  owner->SetGravityRates(5, 1.0f);
  if (owner->GetLinkedPlayer() != nullptr) owner->RequestEnableCtrl(0);
  kxBattleDirectionManager::EndDirection(kReviveDirection);
}

void kxPlAct_Dmg_Revive::End(int32_t nextId, kxPlayerActionCommand* next) {
  kxPlAct_Damage::End(nextId, next);
  EndReviveDirection();
  if (owner == nullptr) return;
  owner->SetDownKind(0);
  owner->reactionWords.endOfSequence = 1;
}
