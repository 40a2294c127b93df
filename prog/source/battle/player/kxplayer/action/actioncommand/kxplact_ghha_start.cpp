#include "battle/player/kxplayer/action/actioncommand/kxplact_ghha_start.h"

#include "battle/kxbattledirectionmanager.h"
#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/action/actioncommand/kxghhasupport.h"
#include "battle/player/kxplayer/action/kxplayeractionid.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "kxdebugprintf.h"
#include "sound/kxsndsys.h"
#include "system/stage/kxstageobjectmanager.h"
#include "system/ui/kxuisoundeffectmanager.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_GHHA_Start, "kxPlAct_GHHA_Start", kxPlAct_SpecialMove);

namespace {

constexpr uint32_t kCinematicCtrlBit = 0x4u;
constexpr uint32_t kTargetCtrlBit = 0x8u;
constexpr int32_t kAttrExecGreatHeart = 29, kAttrGhaThrow = 49;
constexpr int32_t kEventHit = 0, kEventCaught = 4, kEventSkillHit = 6, kEventArmourHit = 26;
constexpr int32_t kDirectionGuardCrush = 13;
constexpr int32_t kCountGha = 4;
constexpr int32_t kCharaCostumeFrame = 36;
// The cancel-mask events the start adds: the fixed list's entries before
// its terminator (it holds none).
constexpr int32_t kCancelEventEnd = -1;

void SetSideSoundsPaused(int32_t side, bool paused) {
  if (kxSndSys* sound = kxSndSys::GetInstance()) sound->SetSideVoicePaused(side, paused);
}

}  // namespace

kxPlAct_GHHA_Start::kxPlAct_GHHA_Start(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                       int32_t priority)
    : kxPlAct_SpecialMove(owner, manager, name, priority) {
  directionDone = 0;
  // The special move's start plays the cut-in; without it the start falls
  // back to neutral at once.
  startAnimationId = cutinAnmId;
  stateManager.AddState(kStateCutin, this, &kxPlAct_GHHA_Start::OnEnterCutin, &kxPlAct_GHHA_Start::OnLeaveCutin);
  stateManager.AddStateEvent(kStateCutin, "Update", this, &kxPlAct_GHHA_Start::UpdateCutin);
  stateManager.AddState(kxActStateStart, this, &kxPlAct_GHHA_Start::OnEnterStart, &kxPlAct_GHHA_Start::OnLeaveStart);
  stateManager.AddStateEvent(kxActStateStart, "Update", this, &kxPlAct_GHHA_Start::UpdateStart);
  stateManager.AddState(kxActStateLoop, this, &kxPlAct_GHHA_Start::OnEnterLoop, &kxPlAct_GHHA_Start::OnLeaveLoop);
  stateManager.AddStateEvent(kxActStateLoop, "Update", this, &kxPlAct_GHHA_Start::UpdateLoop);
  stateManager.AddState(kxActStateEnd, this, &kxPlAct_GHHA_Start::OnEnterEnd, &kxPlAct_GHHA_Start::OnLeaveEnd);
  stateManager.AddStateEvent(kxActStateEnd, "Update", this, &kxPlAct_GHHA_Start::UpdateEnd);
  stateManager.AddState(kStateSucceed, this, &kxPlAct_GHHA_Start::OnEnterSucceed, &kxPlAct_GHHA_Start::OnLeaveSucceed);
  stateManager.AddStateEvent(kStateSucceed, "Update", this, &kxPlAct_GHHA_Start::UpdateSucceed);
}

bool kxPlAct_GHHA_Start::IsTakingOpponent() { return GetCurrentStateName() == kStateSucceed && takeOnSucceed != 0; }

void kxPlAct_GHHA_Start::PlayGhaVoice() {}

bool kxPlAct_GHHA_Start::CanBeHit() { return GetCurrentStateName() != kStateCutin; }

void kxPlAct_GHHA_Start::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlAct_SpecialMove::Begin(previousId, previous);
  if (owner == nullptr) return;
  kxPlayer& p = *owner;
  FaceAlongDuelAxis(0, 1);
  p.UpdateFacing(0);
  connected = 0;
  p.cinematicFlag = 0;
  takeOnSucceed = 0;
  p.ghaWords.mirroredPresentation = 0;
  p.ResetGhaValues();
  restoreMirror = 0;
  directionDone = 1;
  timeType = faceReversed = 0;
  float execTime = 0.0f;
  if (p.GetConstParam().Find("GhaExecType_Time", execTime) && execTime != 0.0f) timeType = 1;
  RequestState(kStateCutin);
}

void kxPlAct_GHHA_Start::PostBegin(int32_t previousId, kxPlayerActionCommand* previous) {
  // The fixed list holds only its terminator: no cancel events are added.
  (void)previousId, (void)previous, (void)kCancelEventEnd;
}

bool kxPlAct_GHHA_Start::IsWaitingForDirection() const {
  const kxPlayer* opponent = GetEnemy();
  if (opponent != nullptr && kxBattleDirectionManager::IsDirecting(opponent->GetSide())) return true;
  return kxBattleDirectionManager::IsDirectionKind(16, -1);
}

bool kxPlAct_GHHA_Start::Ctrl() {
  if (IsWaitingForDirection()) return false;
  CtrlStateManager();
  return true;
}

void kxPlAct_GHHA_Start::End(int32_t nextId, kxPlayerActionCommand* next) {
  directionDone = 1;
  StopDirectionAnm();
  if (owner != nullptr) {
    kxPlayer& p = *owner;
    p.SetInvincibleWord(0);
    p.ghaWords.mirroredPresentation = 0;
    if (kxPlayer* opponent = GetEnemy()) {
      opponent->ghaWords.target = 0;
      opponent->UpdateFlags(1, kTargetCtrlBit);
    }
    p.UpdateFlags(1, kCinematicCtrlBit);
    if (kxBattleDirectionManager::IsDirectionKind(kDirectionCutin, p.GetSide()))
      kxBattleDirectionManager::EndDirection(kDirectionCutin);
    // Cut short in its cut-in, the start leaves no stage standing still.
    if (GetCurrentStateName() == kStateCutin)
      if (kxStageObjectManager* stage = kxStageObjectManager::Get()) stage->ResumeCtrl();
    if (nextId != kPlActGhhaLeader) p.cinematicFlag = 0;
    FaceAlongDuelAxis(0, 0);
    p.UpdateFacing(0);
  }
  kxPlAct_SpecialMove::End(nextId, next);
}

bool kxPlAct_GHHA_Start::OnMotionEvent(int32_t kind, int32_t parameter) {
  const bool answer = kxPlAct_SpecialMove::OnMotionEvent(kind, parameter);
  if (owner == nullptr) return answer;
  kxPlayer* opponent = GetEnemy();
  if (opponent == nullptr || opponent->IsDead()) return answer;
  if (!kxIsRoundOpen()) return false;
  if (connected != 0) return answer;
  takeOnSucceed = 0;
  switch (kind) {
    case kEventHit:
    case kEventSkillHit:
      if (opponent->IsSuperArmor()) {
        // No cinematic while the opponent's super armour takes the hit.
        kxNotifyGhaHit(true);
        return false;
      }
      if (!opponent->CurrentHitHasAttribute(kAttrExecGreatHeart)) return answer;
      if (opponent->CurrentHitHasAttribute(kAttrGhaThrow)) takeOnSucceed = 1;
      break;
    case kEventCaught:
      if (owner->ghaWords.ghaThrow == 0) return answer;
      faceReversed = 1;
      takeOnSucceed = 1;
      break;
    case kEventArmourHit: kxNotifyGhaHit(true); return answer;
    default: return answer;
  }
  connected = 1;
  owner->cinematicFlag = 1;
  const zokxString& state = GetCurrentStateName();
  if ((state == kxActStateStart || state == kxActStateLoop) && owner->HasAnm(hitAnmId)) RequestState(kStateSucceed);
  return answer;
}

void kxPlAct_GHHA_Start::TimeTypeEnding() {
  if (owner == nullptr) return;
  if (kxIsRoundOpen()) {
    if (owner->IsAnmEnd()) {
      owner->StartGhhaLeader();
      if (kxPlayer* opponent = GetEnemy()) opponent->OnGhaTimeTypeEnd();
    }
  } else {
    manager->RequestFallOrFallback();
  }
}

// ---- "Cutin": the cut-in animation and its camera.

void kxPlAct_GHHA_Start::OnEnterCutin(zokxString) {
  if (owner == nullptr) return;
  kxPlayer& p = *owner;
  kxUiSoundEffectManager::RemoveAll();
  p.UpdateFlags(0, kCinematicCtrlBit);
  if (!p.HasAnm(cutinAnmId)) {
    kxDebugPrintf("GHHA用モーションが見つかりませんでした。\n");
    manager->RequestFallOrFallback();
    return;
  }
  p.ghaWords.cameraMirror = 0;
  kxBattleDirectionManager::BeginDirection(p.GetSide(), kDirectionCutin);
  bool mirroredCamera = false;
  if (p.GetFacing() == 0) {
    StartDirectionAnm(cutinCamAnmId);
    mirroredCamera = directionAnmPlaying != 0;
    if (!mirroredCamera) p.ghaWords.mirroredPresentation = p.ghaWords.cameraMirror = 1;
  }
  p.GetMotionEventState().smashCamera = 0;
  p.attackHitAllowed = 1;
  if (p.GetFacing() == 1) {
    p.SetMirror(0);
  } else if (mirroredCamera) {
    p.SetMirror(0);
    restoreMirror = 1;
  } else {
    p.SetMirror(1);
  }
  PlayAnm(cutinAnmId);
  PlayGhaVoice();
  FaceAlongDuelAxis(0, 0);
  p.UpdateFacing(0);
  p.OnGhaCutinBegin();
  p.SetInvincibleWord(1);
  // The stage's objects stand still through the cut-in.
  if (kxStageObjectManager* stage = kxStageObjectManager::Get()) stage->PauseCtrl();
  const bool costume = p.GetCharaId() == kCharaCostumeFrame && p.GetCostume() == 1;
  kxShowGhaFrame(p.GetSide(), costume ? "%s_FRAME_GHA_CUT1_COS2_%dP" : "%s_FRAME_GHA_CUT1_%dP");
  if (kxPlayer* opponent = GetEnemy()) {
    p.RequestDisableCtrl(0);
    SetSideSoundsPaused(opponent->GetSide(), true);
  }
  p.CountAction(kCountGha);
}

int32_t kxPlAct_GHHA_Start::UpdateCutin(int32_t) {
  if (owner == nullptr) return 1;
  owner->ghaWords.cameraMirror = owner->ghaWords.mirroredPresentation != 0 ? 1 : 0;
  CtrlDirectionAnm();
  if (owner->IsAnmEnd()) RequestState(kxActStateStart);
  return 1;
}

void kxPlAct_GHHA_Start::OnLeaveCutin(zokxString) {
  StopDirectionAnm();
  if (owner == nullptr) return;
  kxPlayer& p = *owner;
  p.ghaWords.cameraMirror = 1;
  if (kxBattleDirectionManager::IsDirectionKind(kDirectionCutin, p.GetSide()))
    kxBattleDirectionManager::EndDirection(kDirectionCutin);
  if (restoreMirror != 0) p.SetMirror(1);
  p.SetInvincibleWord(0);
  p.OnGhaCutinEnd();
  p.RestoreStageEffects();
  if (kxStageObjectManager* stage = kxStageObjectManager::Get()) stage->ResumeCtrl();
  p.GetMotionEventState().smashCamera = 1;
  if (kxPlayer* opponent = GetEnemy()) {
    p.RequestEnableCtrl(0);
    SetSideSoundsPaused(opponent->GetSide(), false);
  }
}

// ---- "Start": the strike.

void kxPlAct_GHHA_Start::OnEnterStart(zokxString) {
  PlayAnm(strikeAnmId);
  if (owner == nullptr) return;
  owner->GetMotionEventState().smashCamera = 0;
  FaceAlongDuelAxis(0, 0);
}

int32_t kxPlAct_GHHA_Start::UpdateStart(int32_t) {
  if (owner == nullptr) return 1;
  if (timeType != 0) {
    TimeTypeEnding();
    return 1;
  }
  const bool hasHit = owner->HasAnm(hitAnmId);
  if (connected == 0 || hasHit) {
    if (owner->IsAnmEnd()) RequestState(hasHit ? kxActStateEnd : kxActStateLoop);
  } else {
    owner->StartGhhaLeader();
  }
  return 1;
}

void kxPlAct_GHHA_Start::OnLeaveStart(zokxString) {
  if (owner != nullptr) owner->GetMotionEventState().smashCamera = 1;
}

// ---- "Loop": the whiff pose of fighters without a hit animation.

void kxPlAct_GHHA_Start::OnEnterLoop(zokxString) {
  if (!PlayAnm(loopAnmId)) manager->RequestFallOrFallback();
}

int32_t kxPlAct_GHHA_Start::UpdateLoop(int32_t) {
  if (owner != nullptr && owner->IsAnmEnd()) RequestState(kxActStateEnd);
  return 1;
}

void kxPlAct_GHHA_Start::OnLeaveLoop(zokxString) {}

// ---- "End": the whiff recovery.

void kxPlAct_GHHA_Start::OnEnterEnd(zokxString) {
  if (!PlayAnm(endAnmId)) manager->RequestFallOrFallback();
}

int32_t kxPlAct_GHHA_Start::UpdateEnd(int32_t) {
  if (owner == nullptr) return 1;
  if (timeType != 0)
    TimeTypeEnding();
  else if (owner->IsAnmEnd())
    manager->RequestFallOrFallback();
  return 1;
}

void kxPlAct_GHHA_Start::OnLeaveEnd(zokxString) {
  if (owner != nullptr) owner->UpdateFlags(1, kCinematicCtrlBit);
}

// ---- "Succeed": the hit animation.

void kxPlAct_GHHA_Start::OnEnterSucceed(zokxString) {
  if (owner == nullptr) return;
  kxPlayer& p = *owner;
  kxPlayer* opponent = GetEnemy();
  if (faceReversed != 0) {
    FaceAlongDuelAxis(1, 0);
    p.UpdateFacing(0);
    if (kxPlayer* stand = p.GetStand()) {
      stand->SetDirectionOnDuelAxis(p.GetFacing(), 1, 0);
      stand->UpdateFacing(0);
    }
  }
  if (opponent != nullptr) opponent->ghaWords.target = 1;
  if (!p.HasAnm(hitAnmId)) {
    manager->RequestFallOrFallback();
    return;
  }
  if (takeOnSucceed != 0 && opponent != nullptr) opponent->StartGhhaFollow();
  if (PlayAnm(hitAnmId)) {
    p.attackHitAllowed = 1;
    p.SetInvincibleWord(1);
    directionDone = 0;
    if (kxBattleDirectionManager::IsDirectionKind(kDirectionGuardCrush, p.GetSide()))
      kxBattleDirectionManager::EndDirection(kDirectionGuardCrush);
    kxBattleDirectionManager::BeginDirection(p.GetSide(), kDirectionHit);
  } else {
    manager->RequestFallOrFallback();
    if (opponent != nullptr) opponent->OnGhaReleased();
  }
}

int32_t kxPlAct_GHHA_Start::UpdateSucceed(int32_t) {
  if (owner == nullptr || !owner->IsAnmEnd()) return 1;
  if (connected != 0)
    owner->StartGhhaLeader();
  else
    manager->RequestFallOrFallback();
  return 1;
}

void kxPlAct_GHHA_Start::OnLeaveSucceed(zokxString) {
  takeOnSucceed = 0;
  directionDone = 1;
  if (owner == nullptr) return;
  owner->SetInvincibleWord(0);
  if (kxBattleDirectionManager::IsDirectionKind(kDirectionHit, owner->GetSide()))
    kxBattleDirectionManager::EndDirection(kDirectionHit);
}
