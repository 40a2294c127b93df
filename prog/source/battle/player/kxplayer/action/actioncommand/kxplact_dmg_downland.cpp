#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_downland.h"

#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/cpu/kxcpusequencer.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_Dmg_DownLand, "kxPlAct_Dmg_DownLand", kxPlAct_Damage);

namespace {

constexpr int32_t kAnmLand = 235;
constexpr int32_t kLandSound = 4143;
constexpr int32_t kWakeUpButton = 8;
constexpr int32_t kSealAllCondition = 31;

}  // namespace

kxPlAct_Dmg_DownLand::kxPlAct_Dmg_DownLand(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                           int32_t priority)
    : kxPlAct_Damage(owner, manager, name, priority) {
  anmId = kAnmLand;
}

void kxPlAct_Dmg_DownLand::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlAct_Damage::Begin(previousId, previous);
  if (owner == nullptr) return;
  ReadKeepFrame();
  owner->PlayDamageVoice();
  owner->RandomizeInputSide();
  if (HasDamageRow()) {
    owner->GetMovement().forwardSpeed = SignedKnockback(RowHorizontalSpeed());
    owner->RestartFriction();
  }
  if (!PlayOrFallBack(anmId)) return;
  owner->PlayLandingEffect(false);
  owner->PlaySoundAt(kLandSound);
  UpdateHitFlags();
  if (HitHas(11)) {
    SetDownKindFromFlags();
    owner->reactionWords.airRecoveryRefused = 1;
  }
  ApplyFallSetup();
  ApplyKeepFrame(previousId);
  // The computer's wake-up choice, made once on landing (a human's is 0).
  kxCpuSequencer* cpu = GetOwnerCpu();
  work0 = cpu != nullptr ? cpu->ShouldRecoverDown() : 0;
  work1 = HitHas(29) ? 0 : 1;
  if (owner->GetDownKind() == 2 && work1 != 0) owner->OnLandedOnBack();
}

bool kxPlAct_Dmg_DownLand::Ctrl() {
  if (owner == nullptr) return true;
  if (owner->GetDownKind() == 1) {
    if (ElapsedFrames() > kWakeUpFrames) {
      owner->SetDownKind(2);
      if (work1 != 0) owner->OnLandedOnBack();
    } else {
      kxPlayerInput& input = owner->GetInput();
      const bool wake = work0 != 0 || input.TestButtonAt(kWakeUpButton, 0, true);
      if (wake && owner->GetHealthConditionCount(kSealAllCondition) <= 0 && owner->ChangeAction(kPlActRcvDown, 0) != 0)
        input.MarkUsed(0);
    }
  }
  if (owner->IsAnmEnd()) owner->ChangeAction(kPlActDmgDown, 0);
  return true;
}

void kxPlAct_Dmg_DownLand::End(int32_t nextId, kxPlayerActionCommand* next) {
  kxPlAct_Damage::End(nextId, next);
  if (owner != nullptr && nextId != kPlActDmgDown) owner->SetDownKind(0);
}
