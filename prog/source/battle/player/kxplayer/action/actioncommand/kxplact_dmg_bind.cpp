#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_bind.h"

#include "battle/player/damage/kxplayerdamage.h"
#include "battle/player/kxplayer.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_Dmg_Bind, "kxPlAct_Dmg_Bind", kxPlAct_Damage);

kxPlAct_Dmg_Bind::kxPlAct_Dmg_Bind(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority)
    : kxPlAct_Damage(owner, manager, name, priority) {
  anmId = 242;
}

void kxPlAct_Dmg_Bind::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlAct_Damage::Begin(previousId, previous);
  if (owner == nullptr) return;
  ReadKeepFrame();
  if (!PlayOrFallBack(anmId)) return;
  FaceAlongDuelAxis(1, 1);
  owner->UpdateFacing(1);
  const float vertical = RowVerticalSpeed();
  if (vertical > 0.0f) owner->ResetVerticalMove(vertical);
  owner->GetMovement().forwardSpeed = SignedKnockback(RowHorizontalSpeed());
  owner->RestartFriction();
  owner->OnBindSetup();
  PlayHitEffect();
  work0 = 0;
  work1 = owner->groundState;
  // A row without frames (or with a count below 1) binds for the default.
  const int32_t frames = HasDamageRow() ? owner->GetDamage()->GetCurrentDamageRow().reactionFrames : 0;
  work2 = frames > 0 ? frames : kDefaultFrames;
  ApplyKeepFrame(previousId);
  if (HitHas(66)) {
    owner->SetAnmSpeedRate(0.0f);
    owner->SetAnmSecondSpeedRate(0.0f);
  }
  UpdateHitFlags();
}

bool kxPlAct_Dmg_Bind::Ctrl() {
  UpdateHitEffect();
  if (work0 < 2147483646) ++work0;
  if (work0 >= work2) manager->RequestAction(work1 > 1 ? kPlActDmgCollapse : kPlActDmgBlown, 0);
  return true;
}

void kxPlAct_Dmg_Bind::End(int32_t nextId, kxPlayerActionCommand* next) {
  kxPlAct_Damage::End(nextId, next);
  StopHitEffect();
  if (owner == nullptr) return;
  owner->ResetHeight();
  owner->ClearVelocity();
}
