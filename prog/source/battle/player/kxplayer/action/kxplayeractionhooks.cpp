// The fighter's side of requests and changes of action: the last veto of a
// request, the special-move test, the per-action reset, the release of a
// held opponent, the airborne bookkeeping and the enable switch of all
// actions.
#include <initializer_list>

#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_attack.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_damage.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove.h"
#include "battle/player/kxplayer/cpu/kxcpuplayer.h"

namespace {

// Ids that stay enabled when every action is switched off: the do-nothing,
// neutral and movement actions, the round poses and the duel-end reactions.
constexpr int32_t kAlwaysEnabled[] = {143, 1, 2, 3, 4, 5, 6, 9, 10, 7, 8, 11, 12, 152, 153, 154, 155, 145, 146, 147};

// The animations after which a holding reaction may let go.
constexpr int32_t kAnmBaseNeutral = 41;
constexpr int32_t kAnmDamageNeutralCrouch = 199;
constexpr int32_t kAnmDamageAir = 206;

bool IsOneOf(int32_t value, std::initializer_list<int32_t> values) {
  for (int32_t v : values)
    if (v == value) return true;
  return false;
}

}  // namespace

int32_t kxPlayer::ChangeAction(int32_t id, int32_t kind) { return actionManager_.RequestAction(id, kind) ? 1 : 0; }

void kxPlayer::OnActionRequested(const kxPlayerActionRequest& pending) {
  if (cpu != nullptr && cpu->IsActive() != 0) cpu->OnActionRequested(this, pending);
}

void kxPlayer::OnActionChanged(const kxPlayerActionRequest& previous, const kxPlayerActionRequest& current) {
  if (IsCpuActive() != 0) cpu->OnPlayerActionChanged(this, previous, current);
}

bool kxPlayer::IsInDamageAction() const {
  const kxPlayerActionManager& m = actionManager_;
  return IsKindOf<kxPlAct_Damage>(m.GetAction(m.GetCurrentId())) != nullptr ||
         IsKindOf<kxPlAct_Damage>(m.GetAction(m.GetPending().id)) != nullptr;
}

bool kxPlayer::IsInAttribute32Damage() const { return IsInDamageAction() && CurrentHitHasAttribute(32); }

void kxPlayer::StartBaseNeutralAnimation() {
  UpdateFacingSide(1);
  StartAnm(kAnmBaseNeutral);
  neutralAnmFlags[0] = 1;
  neutralAnmFlags[1] = 1;
}

void kxPlayer::SetActionsEnabled(int32_t flag) {
  for (int32_t id = 0; id < kxActionIdCount; ++id) actionManager_.SetEnabled(id, flag != 0 ? 1 : 0);
  if (flag != 0) return;
  for (int32_t id : kAlwaysEnabled) actionManager_.SetEnabled(id, 1);
}

void kxPlayer::ReleaseHeldEnemy() {
  if (IsSupportFighter() || GetMainCharacter() != nullptr) return;
  kxPlayer* held = GetEnemy();
  if (held == nullptr) return;
  const int32_t heldId = held->GetActionManager().GetCurrentId();
  if (heldId != kPlActDmgLock && heldId != kPlActDmgThrow) return;
  const int32_t anm = held->GetCurrentAnmId();
  const bool free =
      anm == kAnmBaseNeutral || ((anm == kAnmDamageNeutralCrouch || anm == kAnmDamageAir) && held->IsAnmEnd());
  if (!free) return;
  held->ChangeAction(kPlActDmgDownLand, 0);
  // The count saturates below the int32 limit and restarts from a negative.
  if (held->holdReleaseCount < 0)
    held->holdReleaseCount = 0;
  else if (held->holdReleaseCount < 0x7FFFFFFE)
    ++held->holdReleaseCount;
}

void kxPlayer::CtrlComboWeightStep() {
  if (IsInHitStop() || IsHitStopRequested()) return;
  if (IsTimeStopped() || actionManager_.GetCurrentId() == kPlActDmgDown || m_snailEndPending == 0) return;
  EndSnail();
  m_snailEndPending = 0;
}

bool kxPlayer::CanChangeAction(const kxPlayerActionRequest& pending, const kxPlayerActionRequest& request) const {
  bool r = true;
  if (!IsSupportFighter()) {
    const kxPlayer* other = GetEnemy();
    if (other != nullptr && other->cinematicFlag != 0)
      r = request.id == kPlActGhhaFollower || IsKindOf<kxPlAct_Damage>(actionManager_.GetAction(request.id)) != nullptr;
  }
  if (IsOneOf(request.kind, {1, 12, 14}) && pending.id != 0 && IsOneOf(pending.kind, {2, 3, 4, 5, 6, 7, 8, 10, 11, 15}))
    return false;
  return r;
}

bool kxPlayer::CanUseAction(int32_t id, int32_t button) {
  (void)button;
  kxPlayerActionManager& m = actionManager_;
  if (m.IsSubstitutionExempt(id) == 0 && (GetHealthConditionCount(5) > 0 || GetHealthConditionCount(52) > 0))
    return false;
  if (m.IsCancelAllowed(id)) return true;
  const kxPlAct_SpecialMove* move = IsKindOf<kxPlAct_SpecialMove>(m.GetAction(id));
  if (move == nullptr) return false;
  const uint32_t flags = move->GetConditionFlags();
  const int32_t current = m.GetCurrentId();
  const int32_t pending = m.GetPending().id;
  bool t = true;
  if (current == kPlActGuardHit || pending == kPlActGuardHit) t = (flags & 0x100u) != 0;
  if (IsInDamageAction()) {
    if (CurrentHitHasAttribute(16) || CurrentHitHasAttribute(17) || CurrentHitHasAttribute(34) ||
        CurrentHitHasAttribute(61) || IsGuardReactionId(current) || IsGuardReactionId(pending))
      t = false;
    else
      t = t && (flags & 0x20u) != 0;
  }
  if (IsDownState()) t = t && (flags & 0x80u) != 0;
  return t;
}

void kxPlayer::ResetForAction(int32_t id) {
  ResetActionComponents();
  SwitchBodyShapesOnForAction();
  stylishGuardArmed = 0;
  attackHitAllowed = 1;
  attackValid = 1;
  attackHitLanded[0] = attackHitLanded[1] = 0;
  attackHitRate = -1.0f;
  actionStarted = 1;
  NoteAirAction(id);
  OnActionStarted(id);
  if (GetCharaId() == 17 && actionManager_.GetPrevious().id == 71) controlFlags |= 0x2u;
  ClearAnmEvents();
  gaugeActionFlag = 0;
  const bool attackLike = IsKindOf<kxPlAct_Attack>(actionManager_.GetAction(id)) != nullptr || id == kPlActStyle ||
                          id == kPlActGhhaStart || id == kPlActThrow;
  if (attackLike && IsActionTimerActive()) gaugeActionFlag = 1;
  stateFlagWord &= ~0x2u;
  ghaWords.cameraMirror = 1;
}

void kxPlayer::SwitchBodyShapesOnForAction() {
  if (m_isCtrlEnabled == 0 || m_ctrlDisabledByJG != 0) {
    // Out of play the boxes stay off; control coming back switches them on.
    for (int32_t i = 0; i < 3; ++i) m_hiddenDamageShapes[i] = 1;
    m_bodyCapsuleHidden = 1;
    return;
  }
  EnableBodyCapsule();
  EnableBodyShape("");
}

void kxPlayer::NoteAirAction(int32_t id) {
  if (groundState != 0) return;
  if (IsNormalAttackId(id))
    airAttackFlag = 0;
  else if (IsNormalMoveId(id))
    airNormalMoveUsed = 1;
  else if (IsSpecialMoveId(id))
    airSpecialMoveUsed = 1;
}
