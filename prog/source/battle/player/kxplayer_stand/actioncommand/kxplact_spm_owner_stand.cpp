#include "battle/player/kxplayer_stand/actioncommand/kxplact_spm_owner_stand.h"

#include "battle/player/kxcharacter_base/kxcharactereffect.h"
#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_normalattack.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/action/kxspmdata.h"
#include "battle/player/kxplayer/cpu/kxcpusequencer.h"
#include "battle/player/kxplayer_stand/actioncommand/kxstandactionsupport.h"
#include "battle/player/kxplayer_stand/kxplayer_standstyle.h"
#include "battle/player/stand/kxcharacter_stand.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_SPM_Owner_Stand, "kxPlAct_SPM_Owner_Stand", kxPlAct_SpecialMove);

namespace {

constexpr int32_t kActLand = 12;
constexpr uint32_t kCancelSpecialMoves = 64;
// The cancel effect: effect 33 of the "DEF" set on "spine1", with its sound.
constexpr int32_t kCancelEffect = 33;
constexpr int32_t kCancelSound = 4152;
constexpr const char* kStandSpecialMove = "SpecialMove";

}  // namespace

kxPlAct_SPM_Owner_Stand::kxPlAct_SPM_Owner_Stand(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                                 int32_t priority)
    : kxPlAct_SpecialMove(owner, manager, name, priority), style(kxStandStyleOf(owner)) {}

int32_t kxPlAct_SPM_Owner_Stand::CurrentAnm() const {
  return owner != nullptr && owner->GetModel() != nullptr ? owner->GetCurrentAnmId() : 1;
}

uint32_t kxPlAct_SPM_Owner_Stand::AnmFlags() { return GetButtonStrength() | GetAttackFlags(); }

bool kxPlAct_SPM_Owner_Stand::PlayOwnerAnm(int32_t anmId) {
  if (style == nullptr || !style->HasAnm(anmId)) return false;
  const bool started = style->SetOwnerAnm(anmId, 1.0f, -1, 0, static_cast<int32_t>(AnmFlags()), 0, 0);
  if (manager != nullptr) manager->ResetCommandList(CurrentAnm());
  return started;
}

bool kxPlAct_SPM_Owner_Stand::ReadParameters(const cmnXmlElement* element) {
  kxPlAct_SpecialMove::ReadParameters(element);
  kxSpmData::ReadBool(element, "waitEndAnm", &waitEndAnm);
  kxSpmData::ReadBool(element, "waitEndStandSPM", &waitEndStandSpm);
  kxSpmData::ReadBool(element, "loopPushingTrigger", &loopPushingTrigger);
  kxSpmData::ReadActionId(element, "standActID", &standActionId);
  kxSpmData::ReadAnimationId(element, "loopAnmID", &loopAnimationId);
  kxSpmData::ReadAnimationId(element, "endAnmID", &endAnimationId);
  kxSpmData::ReadBool(element, "precedenceLand", &precedenceLand);
  kxSpmData::ReadBool(element, "standAction", &standAction);
  kxSpmData::ReadBool(element, "forcedEndStandSPM", &forcedEndStandSpm);
  return true;
}

bool kxPlAct_SPM_Owner_Stand::IsExecutableWith(uint32_t cancelBit, int32_t button) {
  if (style == nullptr || manager == nullptr) return false;
  const bool free = style->IsStandFreeForOrders() != 0 || manager->HasCancelFlag(cancelBit);
  return free && standActionId != 0 && kxPlAct_SpecialMove::IsExecutable(button);
}

bool kxPlAct_SPM_Owner_Stand::IsExecutable(int32_t button) {
  // "standAction" frees the Stand for the order whatever it does now.
  if (standAction != 0)
    if (kxCharacter_Stand* stand = kxStandOf(style)) stand->actionOn = 1;
  return IsExecutableWith(kCancelSpecialMoves, button);
}

void kxPlAct_SPM_Owner_Stand::BeginOwnerMove(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlayerActionCommand::Begin(previousId, previous);
  startPending = 0;
  kxCharacter_Stand* stand = kxStandOf(style);
  if (stand == nullptr || manager == nullptr) {
    if (manager != nullptr) manager->RequestFallOrFallback();
    return;
  }
  // The Stand's special move gets this move's button and start frame.
  stand->GetActionManager().RequestActionEx(standActionId, GetButton(), true, false, 0, GetStartFrame());
  stand->RequestStandState(kStandSpecialMove);
  if (waitEndLand != 0 && style->IsOnGround() == 0) startPending = 1;
  kxPlAct_Attack::UpdateAirState(previousId, previous);
  facingAtStart = style->GetFacing();
  if (startSetDirection != 0 && posture != kAir) FaceAndTurnKeepingSpeed(facingAtStart, true);
  if (useCancelEffect != 0 && IsKindOf<kxPlAct_NormalAttack>(previous) != nullptr) {
    if (kxCharacterEffect* effects = style->GetEffects())
      effects->PlayOnCoord(kCancelEffect, "DEF", "trall", "spine1", 0, 0, nullptr, -1);
    kxPlaySpecialMoveSound(style, kCancelSound, 0);
  }
  if (startPending == 0 && style->HasAnm(GetStartAnimationId()))
    style->SetOwnerAnm(GetStartAnimationId(), 1.0f, -1, 0, static_cast<int32_t>(AnmFlags()), 0, 0);
  standMoveEnded = 0;
  windowA = 0;
  windowB = 0;
  style->ClearAttackList();
}

void kxPlAct_SPM_Owner_Stand::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  BeginOwnerMove(previousId, previous);
}

bool kxPlAct_SPM_Owner_Stand::OnMotionEvent(int32_t kind, int32_t parameter) {
  if (kind == kEventStandMoveEnded) standMoveEnded = 1;
  if (kind == kEventLanded && owner != nullptr && manager != nullptr) {
    if (startPending != 0) {
      startPending = 0;
      const int32_t start = GetStartAnimationId();
      if (!owner->HasAnm(start) || !owner->SetAnm(start, 1.0f, -1, 0, static_cast<int32_t>(AnmFlags()), 0, 0))
        manager->RequestFallOrFallback();
    } else if (precedenceLand != 0 && owner->IsOnGround() != 0) {
      manager->RequestAction(kActLand, 0);
    }
  }
  OnAttackMotionEvent(kind, parameter);
  return true;
}

bool kxPlAct_SPM_Owner_Stand::Ctrl() {
  if (startPending != 0 || owner == nullptr || manager == nullptr) return true;
  kxPlAct_Attack::UpdateAirState(0, nullptr);
  const int32_t start = GetStartAnimationId();
  if (loopAnimationId != 0 && owner->IsAnmEnd() && CurrentAnm() == start) PlayOwnerAnm(loopAnimationId);
  if (loopPushingTrigger != 0 && CurrentAnm() == loopAnimationId) {
    bool held = false;
    if (const kxCpuSequencer* cpu = GetOwnerCpu())
      held = cpu->IsWithinKeepTime(manager->GetFrameCounter().wholeFrames) != 0 && CanCpuKeepLoop();
    else
      held = IsButtonHeld();
    if (!held) PlayOwnerAnm(endAnimationId);
    return true;
  }
  if (standMoveEnded == 0 && waitEndStandSpm != 0) return true;
  const bool inStartOrLoop = CurrentAnm() == start || CurrentAnm() == loopAnimationId;
  if (waitEndAnm != 0) {
    if (endAnimationId != 0) {
      if (inStartOrLoop) PlayOwnerAnm(endAnimationId);
      if (IsAirMove()) manager->RequestFallOrFallback();
    } else if (IsAirMove() || CurrentAnm() == loopAnimationId) {
      manager->RequestFallOrFallback();
    }
    return true;
  }
  if (endAnimationId == 0) {
    manager->RequestFallOrFallback();
    return true;
  }
  if (inStartOrLoop) PlayOwnerAnm(endAnimationId);
  if (owner->IsAnmEnd()) manager->RequestFallOrFallback();
  return true;
}

void kxPlAct_SPM_Owner_Stand::End(int32_t nextId, kxPlayerActionCommand* next) {
  kxPlAct_SpecialMove::End(nextId, next);
  constexpr int32_t kActStandRushStart = 139;
  if (forcedEndStandSpm == 0 || nextId == kActStandRushStart || style == nullptr || style->IsStandRush()) return;
  if (kxCharacter_Stand* stand = kxStandOf(style)) stand->GetActionManager().RequestFallOrFallback();
}

void kxPlAct_SPM_Owner_Stand::SetStyleActionMark(int32_t flag) {
  if (kxCharacter_Stand* stand = kxStandOf(style))
    if (auto* move = IsKindOf<kxPlAct_SpecialMove>(stand->GetActionManager().GetCurrentAction()))
      move->SetStyleActionMark(flag);
  kxPlAct_SpecialMove::SetStyleActionMark(flag);
}
