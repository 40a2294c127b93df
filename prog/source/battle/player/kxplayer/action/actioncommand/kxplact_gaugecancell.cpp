#include "battle/player/kxplayer/action/actioncommand/kxplact_gaugecancell.h"

#include "mode/versusonline/onlinemission/kxonlinemissionmanager.h"
#include "battle/duelmanager/kxduelmanager.h"
#include "battle/kxbattledirectionmanager.h"
#include "battle/player/damage/kxplayerdamage.h"
#include "battle/player/health/kxhealthmanager.h"
#include "battle/player/kxcharacter_base/kxcharactereffect.h"
#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/action/kxplayeractionid.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "cmn/kxgame.h"
#include "kxdebugprintf.h"
#include "sound/kxsndsys.h"
#include "system/ui/kxuisoundeffectmanager.h"
#include "savedata/kxsaveachievement.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_GaugeCancell, "kxPlAct_GaugeCancell", kxPlayerActionCommand);

namespace {

constexpr int32_t kCancelEffect = 34;
constexpr uint32_t kLetteringCancel = 10;
constexpr int32_t kCancelSound = 4152, kCancelVoice = 8276;
constexpr int32_t kGaugeSourceCost = 6;
constexpr int32_t kBattleEventGaugeCancel = 6;
// Movement, fall, the cinematic, the guards and the gauge cancel itself.
constexpr int32_t kRefusedIds[] = {3, 4, 5, 6, 11, 125, 126, 133, 134, 135, 136, 137, 138, 141};
// A down landing, a collapse and a tumble.
constexpr int32_t kRefusedReactions[] = {19, 22, 23};

bool IsBlockingDirection() {
  return kxBattleDirectionManager::IsDirectionKind(3, -1) || kxBattleDirectionManager::IsDirectionKind(1, -1) ||
         kxBattleDirectionManager::IsDirectionKind(2, -1);
}

bool IsHeld(const kxPlayer& p) {
  const kxPlayerActionManager& actions = p.GetActionManager();
  return IsGuardReactionId(actions.GetCurrentId()) || IsGuardReactionId(actions.GetPending().id);
}

void SetSideSoundsPaused(const kxPlayer* opponent, bool paused) {
  if (kxSndSys* sound = kxSndSys::GetInstance()) sound->SetSideVoicePaused(opponent->GetSide(), paused);
}

}  // namespace

kxPlAct_GaugeCancell::kxPlAct_GaugeCancell(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                           int32_t priority)
    : kxPlayerActionCommand(owner, manager, name, priority) {
  gaugeCost = owner != nullptr ? owner->GetGaugeMax() / 3.0f : 0.0f;
  stateManager.AddState(kxActStateStart, this, &kxPlAct_GaugeCancell::OnEnterStart,
                        &kxPlAct_GaugeCancell::OnLeaveStart);
  stateManager.AddStateEvent(kxActStateStart, "Update", this, &kxPlAct_GaugeCancell::UpdateStart);
  stateManager.AddState(kxActStateEnd, this, &kxPlAct_GaugeCancell::OnEnterEnd, &kxPlAct_GaugeCancell::OnLeaveEnd);
  stateManager.AddStateEvent(kxActStateEnd, "Update", this, &kxPlAct_GaugeCancell::UpdateEnd);
}

int32_t kxPlAct_GaugeCancell::GetElapsedFrames() const { return manager->GetClockFrames(); }

bool kxPlAct_GaugeCancell::CanStart(int32_t currentId) {
  return PassesStartTests(currentId) && !kxBattleDirectionManager::IsDirecting(-1);
}

bool kxPlAct_GaugeCancell::PassesStartTests(int32_t currentId) {
  if (owner == nullptr) return false;
  kxPlayer& p = *owner;
  if (!p.HasAnm(kAnmCancel)) {
    kxDebugPrintf("プッツンキャンセルモーションが見つかりません\n");
    return false;
  }
  if (const kxHealthManager* health = p.GetHealthManager(); health != nullptr && health->IsActionSealed()) return false;
  if (currentId == kPlActNut || currentId == kPlActNutCrouch) return false;
  if (p.GetGroundState() == kxCharacterBase::kInAir) return false;
  for (int32_t id : kRefusedIds)
    if (currentId == id) return false;
  if (IsHeld(p)) return false;
  if (const kxPlayer* opponent = p.GetEnemy(); opponent != nullptr && IsHeld(*opponent)) return false;
  for (int32_t id : kRefusedReactions)
    if (currentId == id) return false;
  return p.HasGauge(GetGaugeCost());
}

void kxPlAct_GaugeCancell::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlayerActionCommand::Begin(previousId, previous);
  aborted = 0;
  savedPriority = priority;
  if (owner == nullptr) return;
  kxPlayer& p = *owner;
  if (IsBlockingDirection()) {
    manager->RequestFallOrFallback();
    aborted = 1;
    return;
  }
  p.GetEffects()->PlayOnCoord(kCancelEffect, "DEF", "trall", "r upperarm", 0, 0, nullptr, -1);
  float scale = 1.0f;
  p.GetConstParam().Find("puttsunGionScale", scale);
  zokxVector3 spine = p.GetPositionRef();
  p.GetCoordPosition(&spine, "spine");
  kxUiSoundEffectManager::SpawnScaled(kLetteringCancel, spine, scale, 0);
  p.PlaySound(kCancelSound, 0);
  p.PlayVoiceSlot(kCancelVoice, 0, 1.0f);

  p.ChangeGauge(-GetGaugeCost(), kGaugeSourceCost);

  FaceAlongDuelAxis(0, 1);
  p.UpdateFacing(0);
  p.GetMotionEventState().smashCamera = 0;
  waitFrames = 0;
  directionBegun = directionEnded = 0;
  p.attackHitAllowed = 0;

  BeginGaugeCancelDirection();
  ChangeState(kxActStateStart);

  ReportBattleEvent(kBattleEventGaugeCancel, p.GetSide());
  if (kxDuelManager* duel = kxGame::Get().owned.duelManager;
      duel != nullptr && duel->GetDuelParam().GetHumanSide() == p.GetSide()) {
    if (duel->GetJudge().HasGoals()) duel->GetJudge().NotifyScm("SCM_GAUGE_CANCEL", false);
    if (duel->GetDuelParam().IsMode6or7())
      if (kxOnlineMissionManager* missions = kxOnlineMissionManager::Get())
        missions->ReportEvent(11, "SCM_GAUGE_CANCEL");
  }

  if (kxPlayer* opponent = p.GetEnemy(); opponent != nullptr && opponent->GetDamage() != nullptr) {
    kxPlayerDamage& damage = *opponent->GetDamage();
    if (damage.GetActionCount() > 0) damage.DropScalingLevel();
  }
}

void kxPlAct_GaugeCancell::End(int32_t nextId, kxPlayerActionCommand* next) {
  kxPlayerActionCommand::End(nextId, next);
  priority = savedPriority;
  if (owner != nullptr) owner->GetMotionEventState().smashCamera = 1;
  EndGaugeCancelDirection();
}

bool kxPlAct_GaugeCancell::Ctrl() {
  BeginGaugeCancelDirection();
  if (directionBegun != 0) {
    if (directionFrames > 0 && GetElapsedFrames() - waitFrames >= directionFrames) EndGaugeCancelDirection();
    CtrlStateManager();
  } else {
    ++waitFrames;
    if (aborted == 0 && IsBlockingDirection()) manager->RequestFallOrFallback();
  }
  return true;
}

void kxPlAct_GaugeCancell::BeginGaugeCancelDirection() {
  if (directionBegun != 0 || owner == nullptr) return;
  kxPlayer& p = *owner;
  const int32_t side = p.GetSide();
  if (kxBattleDirectionManager::IsDirecting(-1)) {
    const bool bothCancels = kxBattleDirectionManager::IsDirectionKind(17, -1) &&
                             kxBattleDirectionManager::IsDirectionKind(kDirectionKind, -1);
    if (kxBattleDirectionManager::GetActor() != side && !bothCancels) return;
  } else {
    kxBattleDirectionManager::BeginDirection(side, kDirectionKind);
  }
  p.attackHitAllowed = 1;
  p.reactionWords.directionRate = directionSpeedRate;
  p.GetMotionEventState().smashCamera = 0;
  if (rampRate != 0)
    kxBattleDirectionManager::StartSideRateRamp(side, slowRate, kxActionFrameRate() * rampInFrames / 30);
  if (kxPlayer* opponent = p.GetEnemy()) {
    if (disableEnemyCtrl != 0) p.RequestDisableCtrl(2);
    if (pauseEnemySounds != 0) SetSideSoundsPaused(opponent, true);
  }
  directionBegun = 1;
}

void kxPlAct_GaugeCancell::EndGaugeCancelDirection() {
  if (directionEnded != 0 || directionBegun == 0 || owner == nullptr) return;
  kxPlayer& p = *owner;
  p.attackHitAllowed = 0;
  p.GetMotionEventState().smashCamera = 1;
  if (rampRate != 0)
    kxBattleDirectionManager::StartSideRateRamp(p.GetSide(), 1.0f, kxActionFrameRate() * rampOutFrames / 30);
  if (kxPlayer* opponent = p.GetEnemy()) {
    if (disableEnemyCtrl != 0) p.RequestEnableCtrl(2);
    if (pauseEnemySounds != 0) SetSideSoundsPaused(opponent, false);
  }
  kxBattleDirectionManager::EndDirection(kDirectionKind);
  directionEnded = 1;
}

// ---- "Start": the cancel pose, at most ten duel frames.

void kxPlAct_GaugeCancell::OnEnterStart(zokxString) {
  priority = kOpenPriority;
  if (owner == nullptr) return;
  if (!PlayAnm(kAnmCancel)) {
    kxDebugPrintf("プッツンキャンセルモーションが見つかりません\n");
    manager->RequestFallOrFallback();
    return;
  }
  owner->ResetMove();
}

void kxPlAct_GaugeCancell::OnLeaveStart(zokxString) { EndGaugeCancelDirection(); }

int32_t kxPlAct_GaugeCancell::UpdateStart(int32_t) {
  if (owner == nullptr) return 1;
  const int32_t fps = kxActionFrameRate();
  const int32_t frame = static_cast<int32_t>(static_cast<int64_t>(owner->GetCurrentAnmTime()) * fps / 3000);
  if (frame <= kStartFrames * fps / 30 && !owner->IsAnmEnd()) return 1;
  RequestState(kxActStateEnd);
  return 1;
}

// ---- "End": the recovery, then neutral.

void kxPlAct_GaugeCancell::OnEnterEnd(zokxString) {
  if (PlayAnm(kAnmCancelEnd)) {
    manager->ResetCommandList(kAnmCancelEnd);
    return;
  }
  kxDebugPrintf("プッツンキャンセル終了モーションが見つかりません\n");
  manager->RequestFallOrFallback();
}

void kxPlAct_GaugeCancell::OnLeaveEnd(zokxString) {}

int32_t kxPlAct_GaugeCancell::UpdateEnd(int32_t) {
  if (owner != nullptr && owner->IsAnmEnd()) manager->RequestFallOrFallback();
  return 1;
}
