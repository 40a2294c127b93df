#include "battle/player/kxplayer/action/actioncommand/kxplact_nut.h"

#include <cmath>

#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_damage.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_Nut, "kxPlAct_Nut", kxPlayerActionCommand);

namespace {

constexpr int32_t kAnmStunned = 247;  // the standing stun of condition 31
constexpr int32_t kConditionStun = 31;
constexpr int32_t kPrevDamageNeutral = 39;
// A fighter coming out of the neutral damage reaction starts standing at the
// animation's end pose.
constexpr int32_t kDamageNeutralStart = 10000;
// The guard actions (guard, its hold, the just and stylish guards).
constexpr int32_t kFirstGuardAction = 133, kLastGuardAction = 138;

bool IsStandingAnm(int32_t anm) { return anm == 1 || anm == 41 || anm == 51 || anm == 61; }

// `v` turned about the vertical by `fraction` of the angle from it to
// `target` (both horizontal); the target itself when either is zero.
zokxVector3 TurnToward(const zokxVector3& v, const zokxVector3& target, float fraction) {
  const float lv = std::sqrt(v.x * v.x + v.y * v.y);
  const float lt = std::sqrt(target.x * target.x + target.y * target.y);
  if (!(lv > 0.0f) || !(lt > 0.0f)) return target;
  const float angle = std::atan2(v.x * target.y - v.y * target.x, v.x * target.x + v.y * target.y) * fraction;
  const float c = std::cos(angle), s = std::sin(angle);
  return zokxVector3(v.x * c - v.y * s, v.x * s + v.y * c, v.z);
}

}  // namespace

kxPlAct_Nut::kxPlAct_Nut(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority)
    : kxPlayerActionCommand(owner, manager, name, priority) {
  stateManager.AddState(kxActStateNut, this, &kxPlAct_Nut::OnEnterNut, &kxPlAct_Nut::OnLeaveNut);
  stateManager.AddStateEvent(kxActStateNut, "Update", this, &kxPlAct_Nut::UpdateNut);
  stateManager.AddState(kxActStateTurn, this, &kxPlAct_Nut::OnEnterTurn, &kxPlAct_Nut::OnLeaveTurn);
  stateManager.AddStateEvent(kxActStateTurn, "Update", this, &kxPlAct_Nut::UpdateTurn);
}

void kxPlAct_Nut::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlayerActionCommand::Begin(previousId, previous);
  previousActionId = previousId;
  poseNow = previousId == kPlActGhhaStart || previousId == kPlActGhhaLeader ? 1 : 0;
  ChangeState(owner != nullptr && owner->CanTurn() != 0 ? kxActStateTurn : kxActStateNut);
  // Back from an action of its own (not a hit reaction nor a guard).
  const bool fromGuard = previousId >= kFirstGuardAction && previousId <= kLastGuardAction;
  if (owner != nullptr && !fromGuard && IsKindOf<kxPlAct_Damage>(previous) == nullptr) owner->OnReturnToNeutral();
}

void kxPlAct_Nut::End(int32_t nextId, kxPlayerActionCommand* next) {
  if (stateManager.IsState(kxActStateTurn)) CompleteTurn();
  kxPlayerActionCommand::End(nextId, next);
}

// Every action may interrupt a neutral.
void kxPlAct_Nut::PostBegin(int32_t, kxPlayerActionCommand*) {
  const kxCancelMaskEvent open{-1, 0xFFFFFFFFu, kxCancelMaskEvent::kSet, 0u, 0u};
  manager->AddInputCommand(&open);
}

bool kxPlAct_Nut::Ctrl() {
  CtrlStateManager();
  return true;
}

void kxPlAct_Nut::CompleteTurn() {
  if (owner == nullptr) return;
  FaceAlongDuelAxis(0, 1);
  owner->UpdateFacing(0);
}

void kxPlAct_Nut::StepAxisFacing(bool turning) { StepAxisFacing(owner, turning); }

void kxPlAct_Nut::StepAxisFacing(kxPlayer* fighter, bool turning) {
  zokxVector3 axis;
  if (fighter == nullptr || !kxPlayer::GetDuelAxis(axis)) return;
  float sign = fighter->GetFacing() != 0 ? 1.0f : -1.0f;
  if (turning) sign = -sign;
  const zokxVector3 target(axis.x * sign, axis.y * sign, 0.0f);
  fighter->SetDirection(TurnToward(fighter->GetFacingTarget(), target, 0.8f), false);
  fighter->SetSubDirection(TurnToward(fighter->GetMoveDirection(), target, 0.8f));
}

void kxPlAct_Nut::OnEnterNut(zokxString previousState) {
  if (owner == nullptr) return;
  const int32_t start = previousActionId == kPrevDamageNeutral ? kDamageNeutralStart : -1;
  const int32_t current = owner->GetCurrentAnmId();
  if (owner->GetHealthConditionCount(kConditionStun) > 0) {
    if (current != kAnmStunned) PlayAnm(kAnmStunned, start);
  } else if (current != nutAnm && !IsStandingAnm(current)) {
    PlayAnm(nutAnm, start);
  }
  if (poseNow != 0) owner->SnapModelToCoord();
  if (previousState == kxActStateTurn) CompleteTurn();
}

void kxPlAct_Nut::OnEnterTurn(zokxString) {
  // Without a turn animation the turn is completed at once.
  if (!PlayAnm(turnAnm)) RequestState(kxActStateNut);
  if (poseNow != 0 && owner != nullptr) owner->SnapModelToCoord();
}

int32_t kxPlAct_Nut::UpdateNut(int32_t) {
  if (owner == nullptr) return 1;
  const int32_t current = owner->GetCurrentAnmId();
  if (owner->IsAnmEnd() && current != kAnmStunned) {
    const int32_t loop = owner->MapAnmRow(loopAnm);
    if (owner->HasAnm(loop) && PlayAnm(loop) && poseNow != 0) owner->SnapModelToCoord();
  }
  if (current == kAnmStunned && owner->GetHealthConditionCount(kConditionStun) <= 0) {
    manager->RequestFallOrFallback();
    return 1;
  }
  if (owner->CanTurn() != 0 && current != kAnmStunned) {
    RequestState(kxActStateTurn);
    return 1;
  }
  StepAxisFacing(false);
  owner->UpdateFacing(0);
  if (IsDownHeld()) {
    manager->RequestActionNow(kPlActNutCrouch, 0);
  } else {
    owner->CallEvery20thFrame();
  }
  return 1;
}

int32_t kxPlAct_Nut::UpdateTurn(int32_t) {
  StepAxisFacing(true);
  if (owner != nullptr && owner->IsAnmEnd()) RequestState(kxActStateNut);
  return 1;
}
