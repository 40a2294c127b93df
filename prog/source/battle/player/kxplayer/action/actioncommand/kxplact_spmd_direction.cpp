#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_direction.h"

#include "battle/kxbattledirectionmanager.h"
#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/action/kxspmdata.h"
#include "sound/kxsndsys.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_SPMD_Direction, "kxPlAct_SPMD_Direction", kxPlAct_SpecialMove_Decorator);

kxPlAct_SPMD_Direction::kxPlAct_SPMD_Direction(kxPlAct_SpecialMove* inner, kxPlayer* owner,
                                               kxPlayerActionManager* manager, const char* name, int32_t priority)
    : kxPlAct_SpecialMove_Decorator(inner, owner, manager, name, priority) {}

namespace {

constexpr int32_t kHudRewindKind = 9;

}  // namespace

bool kxPlAct_SPMD_Direction::IsBlockingDirectionRunning() {
  return kxBattleDirectionManager::IsDirectionKind(1, -1) || kxBattleDirectionManager::IsDirectionKind(2, -1) ||
         kxBattleDirectionManager::IsDirectionKind(3, -1);
}

int32_t kxPlAct_SPMD_Direction::GravityFrames() const {
  return static_cast<int32_t>(static_cast<float>(kxActionFrameRate()) * static_cast<float>(gravityTargetFrame) / 30.0f);
}

void kxPlAct_SPMD_Direction::ResetRunMarks() {
  begun = ended = aborted = 0;
  waitedFrames = 0;
  runFrames = 0;
}

void kxPlAct_SPMD_Direction::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  ResetRunMarks();
  if (owner == nullptr) return;
  if (IsBlockingDirectionRunning()) {
    owner->RequestNeutralOrFall();
    aborted = 1;
    return;
  }
  owner->directionCameraFlag = 0;
  if (!owner->IsTimeStopped() && !owner->IsInHitStop() && !owner->IsHitStopPending()) BeginDirection();
  kxPlAct_SpecialMove_Decorator::Begin(previousId, previous);
}

void kxPlAct_SPMD_Direction::BeginDirection() {
  if (begun != 0 || owner == nullptr) return;
  // Another side's direction goes first.
  if (kxBattleDirectionManager::IsDirecting(-1) && kxBattleDirectionManager::GetActor() != owner->GetSide()) return;
  owner->directionCameraFlag = 1;
  owner->directionCameraInterp = cameraInterp;
  if (gravityEnable != 0) owner->SetGravityRates(GravityFrames(), gravityTargetRate);
  if (kxPlayer* linked = owner->GetLinkedPlayer()) {
    if (enemyCtrlOff != 0) linked->LeaveReadyState();
    if (enemyDispOff != 0) linked->Hide();
    if (enemyVoiceStop != 0)
      if (kxSndSys* sound = kxSndSys::GetInstance()) sound->SetSideVoiceMute(linked->GetSide(), 1);
  }
  // The super-attack start rewinds the HUD's screen animation; the HUD has
  // no rewind yet.
  (void)kHudRewindKind;
  kxBattleDirectionManager::BeginDirection(owner->GetSide(), directionType);
  begun = 1;
}

void kxPlAct_SPMD_Direction::EndDirection() {
  if (begun == 0 || ended != 0 || owner == nullptr) return;
  if (endCameraOff != 0) owner->directionCameraFlag = 0;
  owner->cameraReturnFlag = 1;
  if (gravityEnable != 0) owner->SetGravityRates(GravityFrames(), 1.0f);
  if (kxPlayer* linked = owner->GetLinkedPlayer()) {
    if (enemyCtrlOff != 0) linked->EnterReadyState();
    if (enemyDispOff != 0) linked->Show();
    if (enemyVoiceStop != 0)
      if (kxSndSys* sound = kxSndSys::GetInstance()) sound->SetSideVoiceMute(linked->GetSide(), 0);
  }
  kxBattleDirectionManager::EndDirection(directionType);
  ended = 1;
}

bool kxPlAct_SPMD_Direction::Ctrl() {
  BeginDirection();
  ++runFrames;
  if (begun != 0) {
    if (endCutInCnt > 0 && runFrames - waitedFrames >= endCutInCnt) EndDirection();
    return kxPlAct_SpecialMove_Decorator::Ctrl();
  }
  // Waiting for another side's direction: the move itself does not run.
  ++waitedFrames;
  if (aborted == 0 && IsBlockingDirectionRunning() && owner != nullptr) owner->RequestNeutralOrFall();
  return true;
}

void kxPlAct_SPMD_Direction::End(int32_t nextId, kxPlayerActionCommand* next) {
  EndDirection();
  kxPlAct_SpecialMove_Decorator::End(nextId, next);
}

bool kxPlAct_SPMD_Direction::ReadParameters(const cmnXmlElement* element) {
  kxSpmData::ReadInt(element, "endCutInCnt", &endCutInCnt);
  kxSpmData::ReadInt(element, "directionType", &directionType);
  kxSpmData::ReadBool(element, "eCtrlOff", &enemyCtrlOff);
  kxSpmData::ReadBool(element, "eDispOff", &enemyDispOff);
  kxSpmData::ReadBool(element, "eVoiceStop", &enemyVoiceStop);
  kxSpmData::ReadFloat(element, "cInterp", &cameraInterp);
  kxSpmData::ReadBool(element, "cEndCameraOff", &endCameraOff);
  kxSpmData::ReadBool(element, "aEnable", &gravityEnable);
  kxSpmData::ReadInt(element, "aTargetFrame", &gravityTargetFrame);
  kxSpmData::ReadFloat(element, "aTargetRate", &gravityTargetRate);
  kxSpmData::ReadBool(element, "anyDirectionEnd", &anyDirectionEnd);
  return true;
}
