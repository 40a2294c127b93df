#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_blown.h"

#include "battle/kxsituationfinish.h"
#include "battle/player/damage/kxplayerdamage.h"
#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/kxplayerhitcommon.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_Dmg_Blown, "kxPlAct_Dmg_Blown", kxPlAct_Damage);

kxPlAct_Dmg_Blown::kxPlAct_Dmg_Blown(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                     int32_t priority)
    : kxPlAct_Damage(owner, manager, name, priority) {
  work0 = 230;
  work1 = 636;
}

void kxPlAct_Dmg_Blown::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlAct_Damage::Begin(previousId, previous);
  StartBlown(previousId);
}

bool kxPlAct_Dmg_Blown::StartBlown(int32_t previousId) {
  if (owner == nullptr) return false;
  ReadKeepFrame();
  if (!PlayOrFallBack(work0)) return false;
  rate = 1.0f;
  if (HitHas(44)) {
    TurnAwayFromOpponent();
  } else {
    FaceAlongDuelAxis(1, 1);
  }
  owner->UpdateFacing(1);
  float vertical = RowVerticalSpeed();
  float horizontal = RowHorizontalSpeed();
  if (owner->IsSupportFighter()) {
    owner->GetConstParam().Find("supportDmgBlowVelUp", vertical);
    owner->GetConstParam().Find("supportDmgBlowVelFwd", horizontal);
  }
  owner->ResetVerticalMove(vertical);
  owner->GetMovement().forwardSpeed = SignedKnockback(horizontal);
  owner->RestartFriction();
  if (!IsOwnerTimeStopped() && HitHas(31) && owner->GetDamage() != nullptr) {
    const kxPlayer* attacker = kxhit::FindAttacker(*owner, owner->GetDamage()->GetCurrentHit());
    if (attacker == nullptr || !attacker->IsSupportFighter()) owner->reactionWords.hardFall = 1;
  }
  ApplyFallSetup();
  owner->PlayDamageVoice();
  ApplyKeepFrame(previousId);
  kxPostEventTo("BeginBlownDmg", 0, owner->GetSide());
  UpdateHitFlags();
  return true;
}

bool kxPlAct_Dmg_Blown::Ctrl() {
  if (owner == nullptr) return true;
  ApplyDamageRate(owner, rate);
  if (owner->GetCurrentAnmId() == work0 && owner->IsAnmEnd() && owner->HasAnm(work1)) PlayAnm(work1);
  if (owner->GetGroundState() != kxCharacterBase::kInAir) OnLand();
  owner->SetFrictionOverride(0.0f);
  return true;
}

bool kxPlAct_Dmg_Blown::CtrlInterFrame() {
  if (owner != nullptr) owner->SetFrictionOverride(0.0f);
  return kxPlAct_Damage::CtrlInterFrame();
}

void kxPlAct_Dmg_Blown::End(int32_t nextId, kxPlayerActionCommand* next) {
  kxPlAct_Damage::End(nextId, next);
  if (owner == nullptr) return;
  owner->ClearVelocity();
  owner->reactionWords.hardFall = 0;
}

void kxPlAct_Dmg_Blown::OnLand() {
  if (owner == nullptr) return;
  owner->SetDownKind(1);
  manager->RequestAction(kPlActDmgDownLand, 0);
}
