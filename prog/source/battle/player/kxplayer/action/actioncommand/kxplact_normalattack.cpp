#include "battle/player/kxplayer/action/actioncommand/kxplact_normalattack.h"

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/player/kxplayer.h"
#include "cmn/kxgame.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_NormalAttack, "kxPlAct_NormalAttack", kxPlAct_Attack);

kxPlAct_NormalAttack::kxPlAct_NormalAttack(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                           int32_t priority)
    : kxPlAct_Attack(owner, manager, name, priority) {}

void kxPlAct_NormalAttack::SetAnimationIdFor(int32_t postureIndex, int32_t animationId) {
  if (postureIndex >= 0 && postureIndex < 3) animationIds[postureIndex] = animationId;
}

void kxPlAct_NormalAttack::SetAnimationIds(int32_t air, int32_t standing, int32_t crouching) {
  animationIds[kAir] = air;
  animationIds[kStanding] = standing;
  animationIds[kCrouching] = crouching;
}

void kxPlAct_NormalAttack::UpdateAirState(int32_t previousId, kxPlayerActionCommand* previous) {
  const bool human = owner != nullptr && GetOwnerCpu() == nullptr;
  if (human && owner->GetGroundState() != kxCharacterBase::kInAir && forcedPosture != kForceNone) {
    posture = forcedPosture == kForceCrouch ? kCrouching : kStanding;
    return;
  }
  kxPlAct_Attack::UpdateAirState(previousId, previous);
}

void kxPlAct_NormalAttack::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlAct_Attack::Begin(previousId, previous);
  if (owner == nullptr) return;
  // The second attack of a chain stands whatever the lever says.
  if (owner->GetChainedAttackFlag() != 0) posture = kStanding;
  if (!PlayAnm(animationIds[posture], -1, attackFlags)) {
    manager->RequestFallOrFallback();
    return;
  }
  if (posture != kAir) owner->ResetMove();
  // A staged event the judge may wait for: the player's attack with its
  // Stand (or another companion) out.
  kxDuelManager* duel = kxGame::Get().owned.duelManager;
  if (duel == nullptr || !duel->GetJudge().HasGoals() || owner->GetSide() != 0) return;
  if (owner->HasCompanionOut()) duel->GetJudge().NotifyScm("SCM_STAND_ON_ATK", false);
}

void kxPlAct_NormalAttack::End(int32_t nextId, kxPlayerActionCommand* next) {
  forcedPosture = kForceNone;
  // The chain's standing rule lasts while normal attacks follow each other.
  if (owner != nullptr && IsKindOf<kxPlAct_NormalAttack>(next) == nullptr) owner->chainedAttackFlag = 0;
  kxPlAct_Attack::End(nextId, next);
}

void kxPlAct_NormalAttack::PostBegin(int32_t, kxPlayerActionCommand*) {
  manager->LoadCommandList(owner != nullptr && owner->GetModel() != nullptr ? owner->GetCurrentAnmId() : 1);
}
