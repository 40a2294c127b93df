#include "battle/player/kxplayer_ripple/kxplact_spmd_ripple.h"

#include "battle/player/kxplayer/action/kxspmdata.h"
#include "battle/player/kxplayer/cpu/kxcpusequencer.h"
#include "battle/player/kxplayer_ripple/kxplayer_ripplestyle.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_SPMD_Ripple, "kxPlAct_SPMD_Ripple", kxPlAct_SpecialMove_Decorator);

namespace {

// The style button and the CPU strength that stands for it.
constexpr int32_t kStyleButton = 9;
constexpr int32_t kStyleStrength = 3;
constexpr int32_t kGaugeCost = 6;
constexpr int32_t kChargeSound = 4131;

bool HasStyleStrength(const int32_t (&flags)[6]) { return flags[kStyleStrength] != 0; }

}  // namespace

kxPlAct_SPMD_Ripple::kxPlAct_SPMD_Ripple(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager,
                                         const char* name, int32_t priority)
    : kxPlAct_SpecialMove_Decorator(inner, owner, manager, name, priority),
      player(IsKindOf<kxPlayer_RippleStyle>(owner)) {}

bool kxPlAct_SPMD_Ripple::IsCharged() const {
  if (owner == nullptr) return false;
  if (const kxCpuSequencer* cpu = owner->GetCpu()) {
    int32_t flags[6] = {0, 0, 0, 0, 0, 0};
    cpu->GetStrengthFlags(flags);
    return HasStyleStrength(flags);
  }
  return GetMoveButton() == kStyleButton;
}

void kxPlAct_SPMD_Ripple::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  if (IsCharged()) {
    owner->ChangeGauge(-consumption, kGaugeCost);
    if (player != nullptr) {
      player->rippleCharged = 1;
      player->StartArmedGlow();
    }
    owner->PlaySoundAt(kChargeSound);
    SetAttackFlags(kChargedAttackFlag);
  } else {
    RemoveAttackFlags(kChargedAttackFlag);
  }
  kxPlAct_SpecialMove_Decorator::Begin(previousId, previous);
}

void kxPlAct_SPMD_Ripple::End(int32_t nextId, kxPlayerActionCommand* next) {
  kxPlAct_SpecialMove_Decorator::End(nextId, next);
  if (player != nullptr) player->rippleCharged = 0;
}

bool kxPlAct_SPMD_Ripple::IsExecutable(int32_t button) {
  if (button == kStyleButton && owner != nullptr && !owner->HasGauge(consumption)) return false;
  return CallInnerIsExecutable(button);
}

bool kxPlAct_SPMD_Ripple::ReadParameters(const cmnXmlElement* element) {
  kxSpmData::ReadFloat(element, "consumption", &consumption);
  return true;
}

bool kxPlAct_SPMD_Ripple::ConsumesGauge(int32_t button) const {
  if (owner == nullptr) return false;
  if (const kxCpuSequencer* cpu = owner->GetCpu()) {
    int32_t flags[6] = {0, 0, 0, 0, 0, 0};
    if (cpu->IsRunning() != 0)
      cpu->GetNextStrengthFlags(flags);
    else
      cpu->GetFirstStrengthFlags(flags);
    return HasStyleStrength(flags);
  }
  return button == kStyleButton || (button == 0 && GetMoveButton() == kStyleButton);
}
