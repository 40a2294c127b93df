#include "battle/player/kxplayer/action/actioncommand/kxplact_just_guard.h"

#include <cmath>

#include "battle/kxbattledirectionmanager.h"
#include "battle/kxsituationfinish.h"
#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_damage.h"
#include "sound/kxsndsys.h"
#include "system/ui/kxuisoundeffectmanager.h"
#include "savedata/kxsaveachievement.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_Just_Guard, "kxPlAct_Just_Guard", kxPlAct_Guard);

namespace {

const char* const kStateSt = "st";
const char* const kStateEd = "ed";
constexpr int32_t kActJustGuard = 136;
constexpr int32_t kCancelEffect = 33, kJustGuardEffect = 36;
constexpr int32_t kCancelSound = 4152, kJustGuardSound = 4150, kJustGuardSoundOption = 1000;
constexpr int32_t kJustGuardVoice = 8240;
constexpr uint32_t kLetteringJust = 11, kLetteringFlash = 44;
constexpr float kLetteringOffset = 130.0f;
constexpr float kFlashHeight = 0.65f;
constexpr int32_t kCountJustGuard = 1;
constexpr int32_t kBattleEventJustGuard = 5;
// Leaving into a walk, a step-dash, an axis move, a jump or its
// preparation.
constexpr int32_t kMoveIds[] = {3, 5, 6, 7, 9, 10};
constexpr int32_t kAirResetBase = 16;
constexpr float kDefaultConstant = 5.0f;

float ConstantOr(const kxPlayer& p, const char* name, float fallback) {
  float value = fallback;
  p.GetConstParam().Find(name, value);
  return value;
}

bool IsBlockingDirection() {
  return kxBattleDirectionManager::IsDirectionKind(3, -1) || kxBattleDirectionManager::IsDirectionKind(1, -1) ||
         kxBattleDirectionManager::IsDirectionKind(2, -1);
}

void SetOpponentSoundsPaused(const kxPlayer* opponent, bool paused) {
  if (kxSndSys* sound = kxSndSys::GetInstance()) sound->SetSideVoicePaused(opponent->GetSide(), paused);
}

}  // namespace

kxPlAct_Just_Guard::kxPlAct_Just_Guard(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                       int32_t priority)
    : kxPlAct_Guard(owner, manager, name, priority) {
  useCancelEffect = 1;
  stateManager.AddState(kStateSt, this, &kxPlAct_Just_Guard::OnEnterSt, &kxPlAct_Just_Guard::OnLeaveSt);
  stateManager.AddStateEvent(kStateSt, "Update", this, &kxPlAct_Just_Guard::UpdateSt);
  stateManager.AddState(kStateEd, this, &kxPlAct_Just_Guard::OnEnterEd, &kxPlAct_Just_Guard::OnLeaveEd);
  stateManager.AddStateEvent(kStateEd, "Update", this, &kxPlAct_Just_Guard::UpdateEd);
}

int32_t kxPlAct_Just_Guard::GetElapsedFrames() const { return manager->GetClockFrames(); }

bool kxPlAct_Just_Guard::CanStart(int32_t currentId) {
  return IsKindOf<kxPlAct_Damage>(manager->GetAction(currentId)) == nullptr;
}

int32_t kxPlAct_Just_Guard::PickPoseVariant() {
  return owner != nullptr ? static_cast<int32_t>(owner->RandMod(kPoseVariants)) * 3 : 0;
}

void kxPlAct_Just_Guard::SelectPoseAnms(int32_t* start, int32_t* loop, int32_t* end, int32_t variant) {
  if (poseOverride != 0 && poseOverrideAnmId != 0) {
    *start = poseOverrideAnmId;
    return;
  }
  *start = kAnmPoseFirst + variant;
  *loop = kAnmPoseFirst + 1 + variant;
  *end = kAnmPoseFirst + 2 + variant;
  if (owner != nullptr && !owner->HasAnm(*start)) {
    *start = kAnmAppealStart;
    *loop = kAnmAppealLoop;
    *end = kAnmAppealEnd;
  }
}

void kxPlAct_Just_Guard::SetPoseAnmOverride(int32_t anmId) {
  if (anmId == 0) return;
  poseOverride = 1;
  poseOverrideAnmId = anmId;
}

bool kxPlAct_Just_Guard::SlideDirectionFromAxis(zokxVector3* out) const {
  zokxVector3 axis;
  if (!kxPlayer::GetDuelAxis(axis)) return false;
  // A quarter turn clockwise about the vertical axis.
  *out = zokxVector3(axis.y, -axis.x, 0.0f);
  return true;
}

void kxPlAct_Just_Guard::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlayerActionCommand::Begin(previousId, previous);
  aborted = 0;
  if (owner == nullptr) return;
  kxPlayer& p = *owner;
  if (IsBlockingDirection()) {
    manager->RequestFallOrFallback();
    aborted = 1;
    return;
  }
  int32_t variant;
  do {
    variant = PickPoseVariant();
  } while (variant == lastPoseVariant);
  SelectPoseAnms(&stAnmId, &lpAnmId, &edAnmId, variant);
  lastPoseVariant = variant;
  PlayAnm(stAnmId);

  if (useCancelEffect != 0 && previousId == kActJustGuard) {
    p.GetEffects()->PlayOnCoord(kCancelEffect, "DEF", "trall", "spine1", 0, 0, nullptr, -1);
    p.PlaySound(kCancelSound, 0);
  }
  p.GetEffects()->PlayOnCoord(kJustGuardEffect, "DEF", "trall", "spine1", 0, 0, nullptr, -1);
  const zokxVector3& at = p.GetPositionRef();
  kxUiSoundEffectParam just;
  just.position[0] = at.x;
  just.position[1] = at.y;
  just.position[2] = at.z;
  just.offset[0] = -kLetteringOffset * (p.GetFacing() != 0 ? 1.0f : -1.0f);
  just.offset[1] = -kLetteringOffset;
  kxUiSoundEffectManager::Spawn(kLetteringJust, just);
  p.PlaySound(kJustGuardSound, kJustGuardSoundOption);
  kxUiSoundEffectParam flash;
  flash.position[0] = at.x;
  flash.position[1] = at.y;
  flash.position[2] = at.z + kFlashHeight * p.height;
  // Drawn whether or not the lettering shows.
  flash.rotation = static_cast<float>(static_cast<int32_t>(p.RandUnit() * 360.0f));
  kxUiSoundEffectManager::Spawn(kLetteringFlash, flash);

  FaceAlongDuelAxis(0, 1);
  p.UpdateFacing(0);
  if (!SlideDirectionFromAxis(&slideDirection)) slideDirection = zokxVector3(0.0f, 0.0f, 0.0f);

  if (changesGuardGauge != 0) {
    const float fraction = guardGaugeChange <= -1.0f ? p.GetTuning().justGrdConsumption : guardGaugeChange;
    p.ConsumeGuardPowerRate(fraction, false);
  }

  p.PlayVoiceSlot(kJustGuardVoice, 0, 1.0f);
  waitFrames = 0;
  directionBegun = directionEnded = 0;
  BeginJustGuardDirection();
  p.CountAction(kCountJustGuard);
  ChangeState(kStateSt);
  if (stylishMode == 0) ReportBattleEvent(kBattleEventJustGuard, p.GetSide());

  p.SetInvincibleWord(1);
  airResetFrame = -1;
  if (const kxPlayer* opponent = p.GetEnemy();
      opponent != nullptr && opponent->GetGroundState() < kxCharacterBase::kStanding)
    airResetFrame =
        kAirResetBase - static_cast<int32_t>(ConstantOr(p, "justGrdForAttackAirResetCnt", kDefaultConstant));
}

void kxPlAct_Just_Guard::End(int32_t nextId, kxPlayerActionCommand* next) {
  EndJustGuardDirection();
  if (owner != nullptr) {
    kxPlayer& p = *owner;
    p.SetInvincibleWord(0);
    p.ResetGuardDirection();
    bool move = false;
    for (int32_t id : kMoveIds) move = move || id == nextId;
    const float frames = ConstantOr(p, move ? "justGrdInvicibleTimeMove" : "justGrdInvicibleTime", kDefaultConstant);
    p.RaiseInvincibleFrames(static_cast<int32_t>(frames), true);
  }
  // The guard's own end: stiffness, playback rates and the string total.
  kxPlAct_Guard::End(nextId, next);
}

bool kxPlAct_Just_Guard::CanCancelInto(int32_t requestedId) { return GuardCancelRule(requestedId); }

void kxPlAct_Just_Guard::BeginJustGuardDirection() {
  if (directionBegun != 0 || owner == nullptr) return;
  kxPlayer& p = *owner;
  const int32_t side = p.GetSide();
  if (kxBattleDirectionManager::IsDirecting(-1)) {
    const bool bothJustGuards = kxBattleDirectionManager::IsDirectionKind(kDirectionKind, -1) &&
                                kxBattleDirectionManager::IsDirectionKind(18, -1);
    if (kxBattleDirectionManager::GetActor() != side && !bothJustGuards) return;
  } else {
    kxBattleDirectionManager::BeginDirection(side, kDirectionKind);
  }
  p.attackHitAllowed = 1;
  p.GetMotionEventState().smashCamera = 0;
  if (kxPlayer* opponent = p.GetEnemy()) {
    if (disableEnemyCtrl != 0) p.RequestDisableCtrl(1);
    kxPostEventTo("ReqPASOnJGEnemy", 0, opponent->GetSide());
    if (pauseEnemySounds != 0) SetOpponentSoundsPaused(opponent, true);
  }
  directionBegun = 1;
}

void kxPlAct_Just_Guard::EndJustGuardDirection() {
  if (directionEnded != 0 || owner == nullptr) return;
  kxPlayer& p = *owner;
  p.attackHitAllowed = 0;
  p.GetMotionEventState().smashCamera = 1;
  if (kxPlayer* opponent = p.GetEnemy()) {
    if (disableEnemyCtrl != 0) p.RequestEnableCtrl(1);
    if (pauseEnemySounds != 0) SetOpponentSoundsPaused(opponent, false);
  }
  kxBattleDirectionManager::EndDirection(kDirectionKind);
  directionEnded = 1;
}

bool kxPlAct_Just_Guard::Ctrl() {
  const int32_t elapsed = GetElapsedFrames();
  if (elapsed <= 0) return true;
  BeginJustGuardDirection();
  if (directionBegun != 0) {
    if (directionFrames > 0 && elapsed - waitFrames >= directionFrames) EndJustGuardDirection();
    CtrlStateManager();
  } else {
    ++waitFrames;
    if (aborted == 0 && IsBlockingDirection()) manager->RequestFallOrFallback();
  }
  return true;
}

bool kxPlAct_Just_Guard::CtrlInterFrame() {
  kxPlAct_Guard::CtrlInterFrame();
  if (GetCurrentStateName() == kStateSt) FaceOpponentWhenApart();
  return true;
}

void kxPlAct_Just_Guard::FaceOpponentWhenApart() {
  if (owner == nullptr) return;
  const kxPlayer* opponent = owner->GetEnemy();
  if (opponent == nullptr) return;
  const zokxVector3& a = owner->GetPositionRef();
  const zokxVector3& b = opponent->GetPositionRef();
  const zokxVector3 toward(b.x - a.x, b.y - a.y, 0.0f);
  if (std::sqrt(toward.x * toward.x + toward.y * toward.y) > 1.0f) owner->SetDirection(toward, true);
}

// ---- "st": the pose starts and the fighter slides sideways.

void kxPlAct_Just_Guard::OnEnterSt(zokxString) {}

void kxPlAct_Just_Guard::OnLeaveSt(zokxString) { EndJustGuardDirection(); }

int32_t kxPlAct_Just_Guard::UpdateSt(int32_t) {
  if (owner == nullptr) return 1;
  kxPlayer& p = *owner;
  FaceOpponentWhenApart();
  const int32_t elapsed = GetElapsedFrames();
  if (stylishMode == 0 && airResetFrame >= 0 && elapsed == airResetFrame) {
    EndJustGuardDirection();
  } else if (elapsed == 1 || std::fabs(p.GetForwardSpeed()) >= 1.0f) {
    if (slideDirection.x != 0.0f || slideDirection.y != 0.0f || slideDirection.z != 0.0f) {
      SlideDirectionFromAxis(&slideDirection);
      p.SetSubDirection(slideDirection);
    }
    if (elapsed <= slideFrames) p.GetMovement().forwardSpeed = slideSpeed;
  } else if (poseOverride != 0) {
    manager->RequestFallOrFallback();
  } else {
    RequestState(kStateEd);
  }
  if (p.GetGroundState() != kxCharacterBase::kInAir) {
    if (p.IsAnmEnd()) {
      if (poseOverride == 0)
        PlayAnm(lpAnmId);
      else
        manager->RequestFallOrFallback();
    }
  } else {
    manager->RequestFallOrFallback();
  }
  return 1;
}

// ---- "ed": the end pose, then neutral.

void kxPlAct_Just_Guard::OnEnterEd(zokxString) {
  PlayAnm(edAnmId);
  manager->ResetCommandList(edAnmId);
}

void kxPlAct_Just_Guard::OnLeaveEd(zokxString) {}

int32_t kxPlAct_Just_Guard::UpdateEd(int32_t) {
  if (owner != nullptr && owner->IsAnmEnd()) manager->RequestFallOrFallback();
  return 1;
}
