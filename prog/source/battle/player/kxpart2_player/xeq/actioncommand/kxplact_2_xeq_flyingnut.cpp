#include "battle/player/kxpart2_player/xeq/actioncommand/kxplact_2_xeq_flyingnut.h"

#include <cmath>

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/player/kxpart2_player/xeq/kxplayer_2_xeq.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "cmn/kxgame.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_2_XEQ_FlyingNut, "kxPlAct_2_XEQ_FlyingNut", kxPlayerActionCommand);

namespace {

constexpr int32_t kXeqHoverLandingEvent = 9;
constexpr int32_t kXeqPrevDamageNeutral = 39;
constexpr int32_t kXeqDamageNeutralStart = 10000;

// `v` turned about the vertical by `fraction` of its angle to `target`.
zokxVector3 XeqTurnToward(const zokxVector3& v, const zokxVector3& target, float fraction) {
  const float lv = std::sqrt(v.x * v.x + v.y * v.y);
  const float lt = std::sqrt(target.x * target.x + target.y * target.y);
  if (!(lv > 0.0f) || !(lt > 0.0f)) return v;
  const float angle = std::atan2(v.x * target.y - v.y * target.x, v.x * target.x + v.y * target.y) * fraction;
  const float c = std::cos(angle), s = std::sin(angle);
  return zokxVector3(v.x * c - v.y * s, v.x * s + v.y * c, v.z);
}

// The current round already has its result.
bool XeqRoundDecided() {
  const kxDuelManager* duel = kxGame::Get().owned.duelManager;
  if (duel == nullptr) return false;
  const kxDuelJudge& judge = duel->GetJudge();
  return judge.GetRecord(-1).result != 0;
}

}  // namespace

kxPlAct_2_XEQ_FlyingNut::kxPlAct_2_XEQ_FlyingNut(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                                 int32_t priority)
    : kxPlayerActionCommand(owner, manager, name, priority), xeq(IsKindOf<kxPlayer_2_XEQ>(owner)) {
  stateManager.AddState(kxActStateNut, this, &kxPlAct_2_XEQ_FlyingNut::OnEnterNut,
                        &kxPlAct_2_XEQ_FlyingNut::OnLeaveNut);
  stateManager.AddStateEvent(kxActStateNut, "Update", this, &kxPlAct_2_XEQ_FlyingNut::UpdateNut);
  stateManager.AddState(kxActStateTurn, this, &kxPlAct_2_XEQ_FlyingNut::OnEnterTurn,
                        &kxPlAct_2_XEQ_FlyingNut::OnLeaveTurn);
  stateManager.AddStateEvent(kxActStateTurn, "Update", this, &kxPlAct_2_XEQ_FlyingNut::UpdateTurn);
}

void kxPlAct_2_XEQ_FlyingNut::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlayerActionCommand::Begin(previousId, previous);
  previousActionId = previousId;
  snap = previousId == kPlActGhhaStart || previousId == kPlActGhhaLeader ? 1 : 0;
  if (owner == nullptr) return;
  if (owner->IsEasyBeatActive()) owner->ResetEasyBeat();
  ChangeState(owner->CanTurn() != 0 ? kxActStateTurn : kxActStateNut);
  owner->ResetMove();
  owner->Hover();
}

void kxPlAct_2_XEQ_FlyingNut::End(int32_t nextId, kxPlayerActionCommand* next) {
  if (stateManager.IsState(kxActStateTurn)) SettleTurn();
  kxPlayerActionCommand::End(nextId, next);
}

void kxPlAct_2_XEQ_FlyingNut::PostBegin(int32_t, kxPlayerActionCommand*) {
  const kxCancelMaskEvent open{-1, 0xFFFFFFFFu, kxCancelMaskEvent::kSet, 0u, 0u};
  manager->AddInputCommand(&open);
}

bool kxPlAct_2_XEQ_FlyingNut::Ctrl() {
  CtrlStateManager();
  if (owner == nullptr || xeq == nullptr) return true;
  const bool grounded = owner->GetGroundState() != kxCharacterBase::kInAir || owner->stageGimmickLock != 0;
  if (grounded && xeq->flying != 0) {
    manager->RequestAction(kPlActLand, 0);
    xeq->StopFlying(true);
  }
  return true;
}

bool kxPlAct_2_XEQ_FlyingNut::OnMotionEvent(int32_t kind, int32_t parameter) {
  (void)parameter;
  if (kind != kXeqHoverLandingEvent || xeq == nullptr || xeq->flying == 0) return true;
  if (!XeqRoundDecided()) {
    manager->RequestAction(kPlActLand, 0);
    return true;
  }
  // After the round's result only the flag goes: the slots keep the flight
  // actions until the round reset puts the common ones back.
  xeq->flying = 0;
  return true;
}

void kxPlAct_2_XEQ_FlyingNut::SettleTurn() {
  if (owner == nullptr) return;
  owner->SetDirectionOnDuelAxis(owner->GetFacing(), 0, 1);
  owner->UpdateFacing(1);
}

void kxPlAct_2_XEQ_FlyingNut::StepFacing(bool reversed) {
  zokxVector3 axis;
  if (owner == nullptr || !kxPlayer::GetDuelAxis(axis)) return;
  const float sign = (owner->GetFacing() != 0) == reversed ? 1.0f : -1.0f;
  const zokxVector3 target(axis.x * sign, axis.y * sign, 0.0f);
  owner->SetDirection(XeqTurnToward(owner->GetFacingTarget(), target, 0.8f), true);
  owner->SetSubDirection(XeqTurnToward(owner->GetMoveDirection(), target, 0.8f));
}

void kxPlAct_2_XEQ_FlyingNut::OnEnterNut(zokxString previousState) {
  if (owner == nullptr) return;
  if (owner->GetCurrentAnmId() != kHoverAnm)
    PlayAnm(kHoverAnm, previousActionId == kXeqPrevDamageNeutral ? kXeqDamageNeutralStart : -1);
  if (snap != 0) owner->SnapModelToCoord();
  if (previousState == kxActStateTurn) SettleTurn();
}

void kxPlAct_2_XEQ_FlyingNut::OnEnterTurn(zokxString) {
  if (!PlayAnm(kTurnAnm)) RequestState(kxActStateNut);
  if (snap != 0 && owner != nullptr) owner->SnapModelToCoord();
}

int32_t kxPlAct_2_XEQ_FlyingNut::UpdateNut(int32_t) {
  if (owner == nullptr) return 1;
  if (owner->CanTurn() != 0) {
    RequestState(kxActStateTurn);
    return 1;
  }
  StepFacing(false);
  owner->UpdateFacing(1);
  return 1;
}

int32_t kxPlAct_2_XEQ_FlyingNut::UpdateTurn(int32_t) {
  StepFacing(true);
  if (owner != nullptr && owner->IsAnmEnd()) RequestState(kxActStateNut);
  return 1;
}
