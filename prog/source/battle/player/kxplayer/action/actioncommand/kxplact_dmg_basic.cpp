#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_basic.h"

#include "animation/zokxchunkanm.h"
#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_rush.h"
#include "battle/player/kxplayer/cpu/kxcpusequencer.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_Dmg_Basic, "kxPlAct_Dmg_Basic", kxPlAct_Damage);

namespace {

constexpr int32_t kAnmGuardCrash = 179;
constexpr int32_t kAnmCrouch = 44;
constexpr int32_t kGuardCrashStart = 1000;
constexpr int32_t kGuardCrashWord = 10;

// A change between the stagger (16) and the rush stagger (34), either way.
bool IsStaggerSwap(int32_t from, int32_t to) {
  return (from == kPlActDmgNormal && to == kPlActDmgRush) || (from == kPlActDmgRush && to == kPlActDmgNormal);
}

}  // namespace

kxPlAct_Dmg_Basic::kxPlAct_Dmg_Basic(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                     int32_t priority)
    : kxPlAct_Damage(owner, manager, name, priority) {}

void kxPlAct_Dmg_Basic::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlAct_Damage::Begin(previousId, previous);
  if (owner == nullptr) return;
  work1 = 0;
  ReadKeepFrame();
  owner->PlayDamageVoice();
  owner->RandomizeInputSide();
  rate = 1.0f;
  if (HasDamageRow()) {
    const float stiffness = StaggerStiffness(*owner, HitHas(7), HitHas(8));
    const int32_t countdown = static_cast<int32_t>(stiffness);
    if (manager->GetCountdown(1) < countdown) manager->SetCountdown(1, countdown);
    ApplyPushBack(true);
    // The stance the stagger takes: a crouching fighter staggers crouching
    // unless attribute 63 stands it up; a stagger that follows a stagger
    // keeps its stance.
    if (HitHas(63)) {
      work0 = 0;
    } else if (IsDownHeld() && IsKindOf<kxPlAct_Damage>(previous) == nullptr) {
      work0 = manager->IsCrouchingActionId(previousId) ? 1 : 0;
    } else if (IsStaggerSwap(previousId,
                             IsKindOf<kxPlAct_Dmg_Rush>(this) != nullptr ? kPlActDmgRush : kPlActDmgNormal)) {
      const kxPlAct_Dmg_Basic* before = IsKindOf<kxPlAct_Dmg_Basic>(previous);
      work0 = before != nullptr ? before->work0 : 0;
    } else if (previous != this) {
      work0 = 0;
    }
    anmId = previousId == kPlActDmgRush ? PickRandomDamageAnm(work0 != 0, HitHas(8)) : SelectDamageAnm(work0 != 0);
    const zokxChunkAnm* data = owner->GetAnmData(anmId, 0);
    rate = data != nullptr ? StaggerRate(data->endFrame, stiffness) : 1.0f;
    int32_t start = -1;
    if (HitHas(48)) {
      anmId = kAnmGuardCrash;
      start = kGuardCrashStart;
      work1 = 1;
      owner->reactionWords.guardCrash = kGuardCrashWord;
    }
    const bool played = PlayAnm(anmId, start);
    owner->reactionWords.guardCrash = 0;
    if (!played) {
      manager->RequestFallOrFallback();
      return;
    }
    owner->SetAnmSpeedRate(rate);
    owner->SetAnmSecondSpeedRate(rate);
    FaceAlongDuelAxis(1, 1);
    owner->UpdateFacing(1);
  }
  ApplyFallSetup();
  ApplyKeepFrame(previousId);
  UpdateHitFlags();
}

bool kxPlAct_Dmg_Basic::Ctrl() {
  if (owner == nullptr) return true;
  ApplyDamageRate(owner, rate);
  if (!owner->IsAnmEndRounded()) return true;
  const kxCpuSequencer* cpu = GetOwnerCpu();
  const bool up = cpu != nullptr ? cpu->IsJumpMode() != 0 : owner->GetInput().IsHighDirection();
  if (up && manager->RequestAction(kPlActJmpPrepare, 14)) return true;
  if (work0 != 0) {
    PlayAnm(kAnmCrouch);
    manager->RequestAction(kPlActNutCrouch, 0);
    return true;
  }
  manager->RequestFallOrFallback();
  return true;
}

void kxPlAct_Dmg_Basic::End(int32_t nextId, kxPlayerActionCommand* next) {
  kxPlAct_Damage::End(nextId, next);
  if (owner != nullptr) owner->ClearActionLock(1);
  work1 = 0;
}
