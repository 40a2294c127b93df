#include "battle/player/kxpart1_player/qev/actioncommand/kxplact_1_qev_spmd_ripple.h"

#include "battle/player/kxpart1_player/qev/kxplayer_1_qev.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_1_QEV_SPMD_Ripple, "kxPlAct_1_QEV_SPMD_Ripple", kxPlAct_SPMD_Ripple);

namespace {

constexpr int32_t kQevStyleButton = 9;
constexpr int32_t kQevChargeSound = 4131;

}  // namespace

kxPlAct_1_QEV_SPMD_Ripple::kxPlAct_1_QEV_SPMD_Ripple(kxPlAct_SpecialMove* inner, kxPlayer* owner,
                                                     kxPlayerActionManager* manager, const char* name, int32_t priority)
    : kxPlAct_SPMD_Ripple(inner, owner, manager, name, priority), qev(IsKindOf<kxPlayer_1_QEV>(owner)) {}

bool kxPlAct_1_QEV_SPMD_Ripple::IsLastRippleActive() const { return qev != nullptr && qev->lastRippleActive != 0; }

void kxPlAct_1_QEV_SPMD_Ripple::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  if (!IsLastRippleActive()) {
    kxPlAct_SPMD_Ripple::Begin(previousId, previous);
    return;
  }
  qev->rippleCharged = 1;
  qev->StartArmedGlow();
  qev->PlaySoundAt(kQevChargeSound);
  SetAttackFlags(kChargedAttackFlag);
  kxPlAct_SpecialMove_Decorator::Begin(previousId, previous);
}

bool kxPlAct_1_QEV_SPMD_Ripple::IsExecutable(int32_t button) {
  if (IsLastRippleActive()) return CallInnerIsExecutable(button);
  return kxPlAct_SPMD_Ripple::IsExecutable(button);
}

bool kxPlAct_1_QEV_SPMD_Ripple::ConsumesGauge(int32_t button) const {
  if (owner != nullptr && owner->GetCpu() != nullptr) return kxPlAct_SPMD_Ripple::ConsumesGauge(button);
  const int32_t pressed = button != 0 ? button : GetMoveButton();
  return pressed == kQevStyleButton && !IsLastRippleActive();
}

bool kxPlAct_1_QEV_SPMD_Ripple::KeepsRequestButton() const { return !IsLastRippleActive(); }
