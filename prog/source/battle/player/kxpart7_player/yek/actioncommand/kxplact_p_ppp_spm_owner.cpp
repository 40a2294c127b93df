#include "battle/player/kxpart7_player/yek/actioncommand/kxplact_p_ppp_spm_owner.h"

#include "battle/player/kxcharacter_base/kxcharactereffect.h"
#include "battle/player/kxpart7_player/yek/actioncommand/kxpppactionsupport.h"
#include "battle/player/kxpart7_player/yek/kxplayer_p_ppp.h"
#include "battle/player/kxpart7_player/yek/kxstand_v_vvv.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_normalattack.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/action/kxspmdata.h"
#include "battle/player/kxplayer/cpu/kxcpusequencer.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_P_PPP_SPM_Owner, "kxPlAct_P_PPP_SPM_Owner", kxPlAct_SpecialMove);

namespace {
constexpr int32_t kPppActLand = 12;
constexpr uint32_t kPppCancelSpecialMoves = 64;
constexpr int32_t kPppCancelEffect = 33, kPppCancelSound = 4152;
}  // namespace

kxPlAct_P_PPP_SPM_Owner::kxPlAct_P_PPP_SPM_Owner(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                                 int32_t priority)
    : kxPlAct_SpecialMove(owner, manager, name, priority), player(kxPppOf(owner)) {}

int32_t kxPlAct_P_PPP_SPM_Owner::CurrentAnm() const {
  return owner != nullptr && owner->GetModel() != nullptr ? owner->GetCurrentAnmId() : 1;
}

uint32_t kxPlAct_P_PPP_SPM_Owner::AnmFlags() { return GetButtonStrength() | GetAttackFlags(); }

void kxPlAct_P_PPP_SPM_Owner::PlayUnfollowed(int32_t anmId) {
  if (player == nullptr) return;
  player->SetAnmUnfollowed(anmId, 1.0f, -1, 0, static_cast<int32_t>(AnmFlags()), 0, 0);
  if (manager != nullptr) manager->ResetCommandList(CurrentAnm());
}

bool kxPlAct_P_PPP_SPM_Owner::ReadParameters(const cmnXmlElement* element) {
  kxPlAct_SpecialMove::ReadParameters(element);
  kxSpmData::ReadAnimationId(element, "loopAnmID", &loopAnimationId);
  kxSpmData::ReadAnimationId(element, "endAnmID", &endAnimationId);
  kxSpmData::ReadActionId(element, "standActID", &companionActionId);
  kxSpmData::ReadBool(element, "waitEndAnm", &waitEndAnm);
  kxSpmData::ReadBool(element, "waitEndStandSPM", &waitEndStandSpm);
  kxSpmData::ReadBool(element, "waitEndLand", &waitEndLandOwn);
  kxSpmData::ReadBool(element, "precedenceLand", &precedenceLand);
  kxSpmData::ReadBool(element, "loopPushingTrigger", &loopPushingTrigger);
  kxSpmData::ReadBool(element, "standAction", &companionActionOnStart);
  kxSpmData::ReadBool(element, "forcedEndStandSPM", &forcedEndStandSpm);
  return true;
}

bool kxPlAct_P_PPP_SPM_Owner::IsExecutableWith(uint32_t cancelBit, int32_t button) {
  if (player == nullptr || manager == nullptr) return false;
  const bool free = player->IsCompanionActionFlagSet() != 0 || manager->HasCancelFlag(cancelBit);
  return free && companionActionId != 0 && kxPlAct_SpecialMove::IsExecutable(button);
}

bool kxPlAct_P_PPP_SPM_Owner::IsExecutable(int32_t button) {
  if (companionActionOnStart != 0) {
    // The order frees the companion whatever it does now; without a
    // companion there is nobody to perform the move.
    kxStand_V_VVV* companion = kxPppCompanionOf(player);
    if (companion == nullptr) return false;
    companion->actionOn = 1;
  }
  return IsExecutableWith(kPppCancelSpecialMoves, button);
}

void kxPlAct_P_PPP_SPM_Owner::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlayerActionCommand::Begin(previousId, previous);
  landingPending = 0;
  kxStand_V_VVV* companion = kxPppCompanionOf(player);
  if (companion == nullptr || manager == nullptr) {
    if (manager != nullptr) manager->RequestFallOrFallback();
    return;
  }
  companion->GetActionManager().RequestActionEx(companionActionId, GetButton(), true, false, 0, GetStartFrame());
  companion->RequestStandState("SpecialMove");
  if (waitEndLandOwn != 0 && player->GetGroundState() == kxCharacterBase::kInAir) landingPending = 1;
  kxPlAct_Attack::UpdateAirState(previousId, previous);
  facingAtStart = player->GetFacing();
  if (startSetDirection != 0 && posture != kAir) FaceAndTurnKeepingSpeed(facingAtStart, true);
  if (useCancelEffect != 0 && IsKindOf<kxPlAct_NormalAttack>(previous) != nullptr) {
    if (kxCharacterEffect* effects = player->GetEffects())
      effects->PlayOnCoord(kPppCancelEffect, "DEF", "trall", "spine1", 1, 0, nullptr, -1);
    kxPlaySpecialMoveSound(player, kPppCancelSound, 0);
  }
  if (landingPending == 0)
    player->SetAnmUnfollowed(GetStartAnimationId(), 1.0f, -1, 0, static_cast<int32_t>(AnmFlags()), 0, 0);
  endRequested = 0;
  windowA = 0;
  windowB = 0;
  player->ClearAttackList();
}

bool kxPlAct_P_PPP_SPM_Owner::OnMotionEvent(int32_t kind, int32_t parameter) {
  if (kind == kEventCompanionMoveEnded) endRequested = 1;
  if (kind == kEventLanded && owner != nullptr && manager != nullptr) {
    if (landingPending != 0) {
      landingPending = 0;
      // On the fighter itself: the companion follows this start.
      const int32_t start = GetStartAnimationId();
      if (!owner->HasAnm(start) || !owner->SetAnm(start, 1.0f, -1, 0, static_cast<int32_t>(AnmFlags()), 0, 0))
        manager->RequestFallOrFallback();
    } else if (precedenceLand != 0 && owner->GetGroundState() != kxCharacterBase::kInAir) {
      manager->RequestAction(kPppActLand, 0);
    }
  }
  OnAttackMotionEvent(kind, parameter);
  return true;
}

bool kxPlAct_P_PPP_SPM_Owner::Ctrl() {
  if (landingPending != 0 || owner == nullptr || manager == nullptr) return true;
  kxPlAct_Attack::UpdateAirState(0, nullptr);
  const int32_t start = GetStartAnimationId();
  if (loopAnimationId != 0 && owner->IsAnmEnd() && CurrentAnm() == start) PlayUnfollowed(loopAnimationId);
  if (loopPushingTrigger != 0 && CurrentAnm() == loopAnimationId) {
    bool held = false;
    if (const kxCpuSequencer* cpu = GetOwnerCpu())
      held = cpu->IsWithinKeepTime(manager->GetFrameCounter().wholeFrames) != 0 && IsCpuLoopHeld();
    else
      held = IsButtonHeld();
    if (held) return true;
    PlayUnfollowed(endAnimationId);
    return true;
  }
  if (endRequested == 0 && waitEndStandSpm != 0) return true;
  const int32_t end = endAnimationId;
  const bool inStartOrLoop = CurrentAnm() == start || CurrentAnm() == loopAnimationId;
  if (waitEndAnm == 0) {
    if (end != 0) {
      if (inStartOrLoop) PlayUnfollowed(end);
      if (!owner->IsAnmEnd()) return true;
    }
  } else if (end == 0) {
    if (!IsAirMove() && CurrentAnm() != loopAnimationId) return true;
  } else {
    if (inStartOrLoop) PlayUnfollowed(end);
    if (!IsAirMove()) return true;
  }
  manager->RequestFallOrFallback();
  return true;
}

void kxPlAct_P_PPP_SPM_Owner::End(int32_t nextId, kxPlayerActionCommand* next) {
  kxPlAct_SpecialMove::End(nextId, next);
  if (forcedEndStandSpm == 0) return;
  if (kxStand_V_VVV* companion = kxPppCompanionOf(player)) companion->GetActionManager().RequestFallOrFallback();
}
