#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_freeze.h"

#include "battle/player/kxplayer.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_Dmg_Freeze, "kxPlAct_Dmg_Freeze", kxPlAct_Damage);

namespace {

constexpr int32_t kAnmAir = 206;
constexpr int32_t kFreezeCondition = 4;

}  // namespace

kxPlAct_Dmg_Freeze::kxPlAct_Dmg_Freeze(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                       int32_t priority)
    : kxPlAct_Damage(owner, manager, name, priority) {}

void kxPlAct_Dmg_Freeze::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlAct_Damage::Begin(previousId, previous);
  if (owner == nullptr) return;
  ReadKeepFrame();
  if (owner->GetGroundState() != kxCharacterBase::kInAir) {
    const bool crouching =
        previousId == kPlActNutCrouch || (IsDownHeld() && IsKindOf<kxPlAct_Damage>(previous) == nullptr);
    anmId = SelectDamageAnm(crouching);
    owner->GetMovement().forwardSpeed = SignedKnockback(RowHorizontalSpeed());
    owner->RestartFriction();
  } else {
    LaunchByRow();
    anmId = kAnmAir;
  }
  owner->GetMovement().gravity = kFallGravity;
  if (!PlayOrFallBack(anmId)) return;
  FaceAlongDuelAxis(1, 1);
  owner->UpdateFacing(1);
  ApplyFallSetup();
  ApplyKeepFrame(previousId);
  // The fighter stands frozen in the pose.
  owner->SetAnmSpeedRate(0.0f);
  owner->SetAnmSecondSpeedRate(0.0f);
}

bool kxPlAct_Dmg_Freeze::Ctrl() {
  if (owner == nullptr) return true;
  if (owner->GetHealthConditionCount(kFreezeCondition) <= 0 && owner->GetGroundState() != kxCharacterBase::kInAir)
    manager->RequestAction(kPlActDmgCollapse, 0);
  return true;
}

void kxPlAct_Dmg_Freeze::End(int32_t nextId, kxPlayerActionCommand* next) {
  kxPlAct_Damage::End(nextId, next);
  if (owner == nullptr) return;
  owner->ResetHeight();
  owner->ClearVelocity();
}
