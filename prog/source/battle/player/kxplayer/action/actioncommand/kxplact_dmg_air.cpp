#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_air.h"

#include "battle/player/kxplayer.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_Dmg_Air, "kxPlAct_Dmg_Air", kxPlAct_Damage);

namespace {

constexpr int32_t kAnmAir = 206;
constexpr int32_t kEventLanded = 9;
constexpr int32_t kSnailsCondition = 52;

}  // namespace

kxPlAct_Dmg_Air::kxPlAct_Dmg_Air(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority)
    : kxPlAct_Damage(owner, manager, name, priority) {
  anmId = kAnmAir;
}

void kxPlAct_Dmg_Air::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlAct_Damage::Begin(previousId, previous);
  if (owner == nullptr) return;
  rate = 1.0f;
  ReadKeepFrame();
  if (!PlayOrFallBack(anmId)) return;
  FaceAlongDuelAxis(1, 1);
  owner->UpdateFacing(1);
  LaunchByRow();
  ApplyFallSetup();
  ApplyKeepFrame(previousId);
  UpdateHitFlags();
  work0 = kAirRecoveryDelay;
}

bool kxPlAct_Dmg_Air::Ctrl() {
  if (owner == nullptr) return true;
  ApplyDamageRate(owner, rate);
  if (owner->GetGroundState() != kxCharacterBase::kInAir) {
    owner->SetDownKind(1);
    manager->RequestAction(kPlActDmgDownLand, 0);
    return true;
  }
  if (owner->CanRecoverInAir() && owner->GetHealthConditionCount(kSnailsCondition) <= 0 && ElapsedFrames() > work0)
    manager->RequestAction(kPlActRcvAir, 0);
  return true;
}

bool kxPlAct_Dmg_Air::OnMotionEvent(int32_t kind, int32_t) {
  if (kind == kEventLanded && owner != nullptr) {
    owner->SetDownKind(1);
    manager->RequestAction(kPlActDmgDownLand, 0);
  }
  return true;
}
