// The fighter's per-frame steps: the seventeen tasks RegisterTasks adds and
// what each does on logic frames and on in-between frames. At 60 frames per
// second every second frame is a logic frame; at any other rate every frame
// is both, so each step runs its logic work and its in-between work.

#include <algorithm>

#include "battle/camera/duel/kxcamerajudgeduel.h"
#include "battle/duelmanager/kxduelmanager.h"
#include "battle/duelmanager/kxplayerctrlthread.h"
#include "battle/kxbattledirectionmanager.h"
#include "battle/player/damage/kxplayermultihitgenerator.h"
#include "battle/player/kxgameobjdraw.h"
#include "battle/player/kxmultihitstate.h"
#include "battle/player/kxplayer.h"
#include "battle/player/kxplayerdrawdirector.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_damage.h"
#include "battle/player/kxplayer/kxplayerattacheddrawable.h"
#include "battle/supportchara/kxsupportchara.h"
#include "battle/ui/kxuibattlemanager.h"
#include "battle/ui/player/kxuibattlesupportgauge.h"
#include "cmn/kxgame.h"
#include "cmn/kxgamedrawenv.h"
#include "effects/zokxdrawenv.h"
#include "model/zokxclump.h"
#include "zokxsystem.h"

namespace {

constexpr uint32_t kTaskMask = kxDuelManager::kTaskMask;

bool LogicFrame() { return kxGame::IsEvenDuelFrame(); }
bool BetweenFrame() { return kxGame::IsOddDuelFrame(); }
bool Rate60() { return kxGame::IsDrawRate60(); }
int32_t EngineFrameRate() {
  const zokxSystem* system = zokxSystem::Get();
  const int32_t rate = system != nullptr ? static_cast<int32_t>(system->GetFrameRate()) : 0;
  return rate > 0 ? rate : 30;
}

// The fighter whose work step runs on this thread (set by RunControlStep).
thread_local kxPlayer* t_stepOwner = nullptr;

}  // namespace

kxPlayer* kxPlayerCurrentStepOwner() { return t_stepOwner; }

// ---- Registration ----

void kxPlayer::RegisterTasks() {
  CreateGuardPointShapes();
  CreateAttackShapes();
  CreateDamageShapes();
  CreateBodyCapsule();
  CreateGuardResponseShapes();
  AddTask("kxPlayer::PreCtrl", 12, kTaskMask, this, &kxPlayer::PreCtrl);
  AddTask("kxPlayer::StoreDamage", 13, kTaskMask, this, &kxPlayer::StoreDamage);
  AddTask("kxPlayer::ReferDamageHitResultPrepass", 15, kTaskMask, this, &kxPlayer::ReferDamageHitResultPrepass);
  AddTask("kxPlayer::ReferDamageHitResult", 17, kTaskMask, this, &kxPlayer::ReferDamageHitResult);
  AddTask("kxPlayer::CtrlCounterSimul", 18, kTaskMask, this, &kxPlayer::CtrlCounterSimul);
  AddTask("kxPlayer::Ctrl", 19, kTaskMask, this, &kxPlayer::Ctrl);
  AddTask("kxPlayer::CtrlAnmAndMove0", 21, kTaskMask, this, &kxPlayer::CtrlAnmAndMove0);
  AddTask("kxPlayer::CtrlAnmAndMove", 22, kTaskMask, this, &kxPlayer::CtrlAnmAndMove);
  AddTask("kxPlayer::ExecuteDelayedFunctions1", 23, kTaskMask, this, &kxPlayer::ExecuteDelayedFunctions);
  AddTask("kxPlayer::PostCtrl", 24, kTaskMask, this, &kxPlayer::PostCtrl);
  // Jostling resolves the in-between frames of the 60-frames-per-second
  // split; at other rates the position step does it all.
  if (Rate60()) AddTask("kxPlayer::ManuallyPlayerJostle", 32, kTaskMask, this, &kxPlayer::ManuallyPlayerJostle);
  AddTask("kxPlayer::AfterCharacterCollisionA", 33, kTaskMask, this, &kxPlayer::AfterCharacterCollisionA);
  AddTask("kxPlayer::PostAfterCharacterCollisionA", 34, kTaskMask, this, &kxPlayer::PostAfterCharacterCollisionA);
  AddTask("kxPlayer::AfterCharacterCollision0", 36, kTaskMask, this, &kxPlayer::AfterCharacterCollision0);
  AddTask("kxPlayer::ExecuteDelayedFunctions2", 38, kTaskMask, this, &kxPlayer::ExecuteDelayedFunctions);
  AddTask("kxPlayer::CtrlCameraAfter", 48, kTaskMask, this, &kxPlayer::CtrlCameraAfter);
  AddTask("kxCharacterBase::Draw", 95, kTaskMask, static_cast<kxCharacterBase*>(this), &kxCharacterBase::Draw);
}

// ---- Before the damage steps ----

void kxPlayer::PreCtrl() { PreCtrlBody(); }

void kxPlayer::PreCtrlBody() {
  if (!LogicFrame()) return;
  SaveFrameStartTransform();
  m_jostleDone = 0;
  if (m_isCtrlEnabled == 0) return;
  if (!IsInHitStop() && !IsHitStopPending()) {
    if (kxMultiHitState* state = GetMultiHitState()) state->Tick();
  }
  if (m_isSetUp != 0) RunMotionEventsOnSelf();
  if (m_multiHitGenerator != nullptr) m_multiHitGenerator->Update();
  UpdateDrawDirector();
}

void kxPlayer::UpdateDrawDirector() {
  if (m_drawDirector != nullptr) m_drawDirector->Update();
}

// ---- Counters ----

void kxPlayer::CtrlCounterSimul() {
  if (!LogicFrame() || m_isCtrlEnabled == 0) return;
  if (m_invincibleTimer != nullptr) {
    kxFrameCounter& t = *m_invincibleTimer;
    if (t.frame < 0) {
      // A waiting count starts now.
      t.Reset(-t.frame);
    } else if (t.frame != 0) {
      t.Advance(t.step);
      if (t.frame < 0) t.Reset(0);
    }
  }
  actionManager_.CtrlCountdowns();
  if (m_partnerWakeRequest != 0) {
    if (kxPlayer* linked = GetLinkedPlayer()) {
      linked->m_anmState = 1;
      linked->m_anmRestartFlag = 1;
    }
    m_partnerWakeRequest = 0;
  }
  if (m_pairCameraShot.active != 0) {
    AimCameraAtPair(m_pairCameraShot.selector, m_pairCameraShot.sideFlag, m_pairCameraShot.distance);
    if (--m_pairCameraShot.frames < 1) {
      m_pairCameraShot.frames = 0;
      m_pairCameraShot.active = 0;
    }
  }
}

void kxPlayer::StartPairCameraShot(int32_t selector, int32_t frames, int32_t sideFlag, float distance) {
  m_pairCameraShot.selector = selector;
  m_pairCameraShot.frames = static_cast<int16_t>(frames);
  m_pairCameraShot.sideFlag = sideFlag;
  m_pairCameraShot.distance = distance;
  m_pairCameraShot.active = frames > 0 ? 1 : 0;
}

// ---- Control ----

void kxPlayer::Ctrl() {
  if (m_practiceApplied != 0) {
    const kxDuelManager* duel = kxGame::Get().owned.duelManager;
    kxSupportChara* support = duel != nullptr ? duel->GetSupport(m_side) : nullptr;
    if (support != nullptr) {
      const kxDuelPracticeSettings& practice = duel->GetDuelParam().practice;
      if (practice.supportOption == 1) {
        support->ApplyPracticeSettings(practice);
        if (practice.supportSecondOption == 0) support->ResetForPractice();
      }
    }
    m_practiceApplied = 0;
  }
  // The side's support gauge darkens its face while the support character
  // cannot be called.
  if (isSupport == 0 && kxSupportChara::GetForSide(m_side) != nullptr)
    if (kxUiBattleSupportGauge* gauge = kxUiBattleManager::GetSideSupportGauge(m_side))
      gauge->SetCallable(kxSupportChara::CanCall(m_side) ? 1 : 0);
  if (IsSubCharacter() && !kxIsCameraFree()) return;
  const bool logic = LogicFrame();
  const bool between = BetweenFrame();
  if (logic) {
    m_didLogicFrame = 0;
    m_didSubStep = 0;
    m_didCtrl = 0;
    if (m_isSetUp == 0) return;
    m_ctrlStarted = 1;
    const bool timeStopped = IsTimeStopped();
    if (!timeStopped && !IsInHitStop() &&
        (!kxBattleDirectionManager::IsDirecting(-1) || kxBattleDirectionManager::IsDirectionKind(14, -1)))
      RecoverGuardPowerStep();
    if (m_isCtrlEnabled == 0) {
      if (timeStopped) {
        GetMovement().displacement.Set(0.0f, 0.0f, 0.0f);
        CtrlAnmNoSpeed();
      }
      return;
    }
    if (GetModel() != nullptr) RefreshModelTransform();
    UpdateInput();
    CtrlGauge();
    if (timeStopped && CtrlWhileTimeStopped()) return;
    CtrlMove();
    if (m_anmState == 1) {
      UpdateFacing(1);
      m_anmState = 2;
      SyncModelTransform();
      RefreshModelTransform();
    }
    if (m_isPresent == 0) return;
    if (!IsInHitStop() && !IsHitStopPending()) {
      CtrlHitStopHook(2);
      CtrlHitStopHook(4);
      CtrlHitStopHook(3);
      if (m_threadedWork > 0 && --m_threadedWork == 0) {
        ResetAttachAndAttackOrder();
        ResetHitShapeGroup(0);
      }
      if (IsInputEnabled()) DecideAction();
      CheckCrisis();
      actionManager_.Update();
      m_didLogicFrame = 1;
    } else {
      if (IsInputEnabled() && !IsFreezeCountingA()) {
        DecideAction();
        actionManager_.CtrlInput();
      }
      actionManager_.ApplyRequest();
      m_didSubStep = 1;
    }
    m_didCtrl = 1;
  }
  if (between) {
    if (m_isCtrlEnabled == 0) {
      if (IsTimeStopped()) CtrlAnmNoSpeed();
      return;
    }
    if (GetModel() != nullptr) RefreshModelTransform();
    if (Rate60()) CtrlInputPost();
    CtrlMove();
    const bool split = m_didLogicFrame != 0 && kxGame::BothPlayersReady() && GetMaster() == nullptr;
    if (split && m_hasBetweenTransform != 0) {
      // The logic frame's result waits while the in-between transform
      // prepared by the movement preview is shown.
      m_logicPosition = GetPositionRef();
      m_logicMovement = GetMovement();
    }
    actionManager_.CtrlInterFrame();
    if (split && m_hasBetweenTransform != 0) {
      SetPosition(m_betweenPosition);
      SyncModelTransform();
      m_hasBetweenTransform = 0;
    }
  }
}

bool kxPlayer::CtrlWhileTimeStopped() {
  const float rate = GetScaledBaseScale();
  SetAnmSpeedRate(rate);
  SetAnmSecondSpeedRate(rate);
  UpdateFacingSide(0);
  int32_t id = -1;
  int32_t argument = 0;
  bool decided = false;
  if (IsInputEnabled() && !IsFreezeCountingA()) {
    if (cpuControlled != 0 && GetCpu() != nullptr)
      decided = GetCpuDecision(&id, &argument);
    else
      decided = FindSpecialMoveCommand(&id, &argument);
  }
  const bool damage = IsKindOf<kxPlAct_Damage>(actionManager_.GetCurrentAction()) != nullptr;
  // A fresh damage reaction goes the normal way.
  if (damage && actionManager_.GetFrameCounter().wholeFrames <= 2) return false;
  if (decided) actionManager_.RequestActionEx(id, argument, true, false, 14, -1);
  GetMovement().displacement.Set(0.0f, 0.0f, 0.0f);
  if (damage) ClearKnockback();
  actionManager_.ApplyRequest();
  if (damage) RefreshModelTransform();
  SyncModelTransform();
  CtrlAnmNoSpeed();
  m_didCtrl = 1;
  return true;
}

float kxPlayer::GetScaledBaseScale() const { return GetSpeedRate() * kxDuelSpeedRate; }

// ---- Animation and movement ----

void kxPlayer::CtrlAnmAndMove0() {
  if (threaded == 0) {
    RunControlStep(kxPlayerCtrlThread::kStepAnmAndMove);
    return;
  }
  if (kxDuelManager* duel = kxGame::Get().owned.duelManager)
    duel->RequestPlayerStep(kxPlayerCtrlThread::kStepAnmAndMove, m_side, isSupport != 0);
}

void kxPlayer::AfterCharacterCollision0() {
  if (threaded == 0) {
    RunControlStep(kxPlayerCtrlThread::kStepAfterCollision);
    return;
  }
  if (kxDuelManager* duel = kxGame::Get().owned.duelManager)
    duel->RequestPlayerStep(kxPlayerCtrlThread::kStepAfterCollision, m_side, isSupport != 0);
}

void kxPlayer::RunControlStep(int32_t step) {
  kxPlayer* previous = t_stepOwner;
  t_stepOwner = this;
  PushHeap();
  if (step == kxPlayerCtrlThread::kStepAnmAndMove)
    CtrlAnmAndMove0Work();
  else if (step == kxPlayerCtrlThread::kStepAfterCollision)
    AfterCharacterCollisionWork();
  PopHeap();
  t_stepOwner = previous;
}

void kxPlayer::CtrlAnmAndMove0Work() {
  PreCtrlAnmAndMove0();
  if (m_didLogicFrame != 0) {
    if (LogicFrame()) AttachTrailEffects(0);
    CtrlAnm();
    // The events the animation reached: at 60 frames a second the movement
    // events look one frame ahead on the logic frame and everything else
    // fires on the in-between frame; at other rates every frame does both.
    if (Rate60() && !BetweenFrame())
      DispatchBetweenFrameEvents(-1, -1);
    else
      DispatchMotionEvents(-1, -1);
  } else if (m_didSubStep != 0) {
    UpdateModel();
    UpdateModelPose();
    UpdateModelAfterAnm();
  }
}

void kxPlayer::CtrlAnmAndMove() {
  if (IsSubCharacter() && !kxIsCameraFree()) return;
  PushHeap();
  const bool logic = LogicFrame();
  if (BetweenFrame()) {
    if (m_didLogicFrame != 0) {
      // The displacement is applied by the position step after the
      // pass-through guard and the jostle have corrected it.
      IntegrateMovement();
      GetSavedMovement() = GetMovement();
    }
    if (m_didCtrl != 0) {
      RefreshModelTransform();
      SyncModelTransform();
      // A land hit keeps the model's root on the floor.
      if (m_moveData.m_landHit != 0) SnapRootToGround();
      StepDamageLooks();
      if (m_keepAttackShapes == 0) ResetAttachAndAttackOrder();
      if (m_anmState == 2) m_anmState = 0;
      m_lastContactA = nullptr;
    }
  } else if (logic && Rate60()) {
    if (m_didLogicFrame != 0) {
      // The movement preview: where the fighter will be half a logic frame
      // on, shown on the next in-between frame.
      const zokxVector3 start = GetPositionRef();
      const kxMoveRecord saved = GetMovement();
      IntegrateMovement();
      const zokxVector3& d = GetMovement().displacement;
      m_betweenPosition = zokxVector3(start.x + d.x * 0.5f, start.y + d.y * 0.5f, start.z + d.z * 0.5f);
      m_hasBetweenTransform = 1;
      GetMovement() = saved;
    }
    if (m_didCtrl != 0) StepDamageLooks();
  }
  if (m_isCtrlEnabled != 0 && !IsInHitStop()) {
    UpdateModelEffectSlot(61);
    if (m_didLogicFrame != 0) UpdateAttachedAnm();
  }
  // At 60 frames a second a Stand follows the place saved here: the first
  // state snapshot at the end of a logic frame, the second at the end of an
  // in-between one (it reads the one of the frame before its own).
  if (Rate60()) SaveSnapshot(BetweenFrame() ? 1 : 0);
  PostCtrlAnmAndMove();
  PopHeap();
}

void kxPlayer::PostCtrl() {
  const bool between = BetweenFrame();
  const bool logic60 = LogicFrame() && Rate60() && !between;
  if (!between && !logic60) return;
  if (between && !kxBattleDirectionManager::IsDirecting(-1)) StepCombo();
  m_guardPower.previous = m_guardPower.value;
  // The guard trigger contacts set it again while an attack stays near.
  SetGuardProximity(0);
  actionManager_.PostCtrl();
  if (m_isCtrlEnabled != 0 && !IsInHitStop()) {
    PostModelStep(0);
    if (between) PostModelStep(2);
    RefreshModelTransform();
  }
  m_headFound = GetCoordPosition(&m_headPos, "head") ? 1 : 0;
  m_t0Found = GetCoordPosition(&m_t0Pos, "t0") ? 1 : 0;
  m_motionEvents.postCtrlPosition = GetPositionRef();
  SetStoredPosition(GetPositionRef().x, GetPositionRef().y, GetPositionRef().z);
}

void kxPlayer::ManuallyPlayerJostle() {
  if (!kxGame::BothPlayersReady() || !Rate60() || !LogicFrame()) return;
  if (m_jostleObject != nullptr && ResolveJostleObject(m_jostleObject))
    m_jostleDone = 1;
  else
    JostleBodies();
  m_jostleObject = nullptr;
}

// ---- After the collision passes ----

void kxPlayer::AfterCharacterCollisionA() {
  PushHeap();
  if (m_landingDrop != 0) {
    const int32_t frames = (EngineFrameRate() + 1) / 2;
    zokxVector3 ground;
    if (frames > 0 && GetGroundPosition(&ground, 0) != nullptr) {
      const float drop = (GetPositionRef().z - ground.z) / static_cast<float>(frames);
      zokxMatrix44 m = GetModelMatrix();
      zokxVector3 t = m.GetTranslation();
      m.SetTranslation(t.x, t.y, t.z - drop);
      SetModelMatrix(m);
    }
    m_landingDrop = 0;
  }
  const bool between = BetweenFrame();
  const bool logic60 = LogicFrame() && Rate60() && !between;
  if (between) {
    StepAttackOrderAfterCollision();
    OnEmptyHook1();
  }
  if ((between || logic60) && m_isCtrlEnabled != 0 && m_isPresent != 0 && !IsInHitStop()) {
    if (between) {
      if (m_jostleDone != 0)
        ++m_jostleFrames;
      else
        m_jostleFrames = 0;
    }
    const bool directionHolds = kxBattleDirectionManager::IsDirectionKind(4, -1) ||
                                kxBattleDirectionManager::IsDirectionKind(6, -1) ||
                                kxBattleDirectionManager::IsDirectionKind(9, -1);
    if (!directionHolds && !IsHitStopPending()) UpdatePosition();
    if (GetModel() != nullptr) {
      SyncModelTransform();
      if (between && !IsTimeStopped()) {
        UpdateLookTarget();
        CtrlHeadLook();
        UpdateModelPose();
      }
    }
  }
  PopHeap();
}

void kxPlayer::AfterCharacterCollisionWork() {
  if (m_isCtrlEnabled != 0 && m_isPresent != 0 && !IsInHitStop()) {
    if (BetweenFrame()) {
      if (GetModel() != nullptr) {
        UpdateGuardEffect();
        UpdateNamedSkills();
      }
      if (m_anmRestartFlag != 0) {
        SetModelRestartBit(false);
        RefreshModelTransform();
        SyncModelTransform();
        m_anmRestartFlag = 0;
      } else {
        SetModelRestartBit(true);
      }
      if (m_modelSnapPending != 0) {
        SnapModelToCoord();
        m_modelSnapPending = 0;
      } else {
        SetStoredPosition(GetPositionRef().x, GetPositionRef().y, GetPositionRef().z);
      }
      if (WantsFootstepsDust()) PlayFootstepsDust();
    } else if (LogicFrame() && Rate60() && GetModel() != nullptr) {
      UpdateGuardEffect();
      UpdateNamedSkills();
    }
  }
  // The face and mirror step and the effects requested this frame start.
  UpdateFaceAndEffects();
  UpdateCollisionShapes();
  PostAfterCharacterCollisionWork();
}

// ---- Camera and drawing ----

void kxPlayer::CtrlCameraAfter() {
  // Finished drawables go first, the others keep their order.
  auto finished = [](kxPlayerAttachedDrawable* d) { return d == nullptr || !d->IsAlive(); };
  for (kxPlayerAttachedDrawable*& d : m_attachedDrawables) {
    if (d != nullptr && !d->IsAlive()) {
      kxDelete(d);
      d = nullptr;
    }
  }
  m_attachedDrawables.erase(std::remove_if(m_attachedDrawables.begin(), m_attachedDrawables.end(), finished),
                            m_attachedDrawables.end());
  bool paused = false;
  if (IsTimeStopped()) {
    paused = true;
  } else if (m_isCtrlEnabled != 0) {
    paused = GetFreezeCountA() >= 2;
    if (!IsFreezeCountingA()) paused = IsTimeStopped();
  }
  SetModelEffectsPaused(paused);
  PostCtrlCameraAfter();
}

void kxPlayer::AddAttachedDrawable(kxPlayerAttachedDrawable* drawable) {
  if (drawable != nullptr) m_attachedDrawables.push_back(drawable);
}

void kxPlayer::DrawBody() {
  if (m_isSetUp == 0) return;
  if (m_isPresent != 0) {
    // The looks' records and the body's parameter hold for this body only:
    // the scope's end restores what the next draw finds.
    zokxDrawEnv* env = zokxDrawEnv::GetCurrent();
    const bool scoped = env != nullptr && env->PushScope();
    DrawDirectorLayers();
    if (IsModelVisible() != 0) {
      const float target = m_isInShadow != 0 ? 1.0f : 0.0f;
      if (m_shadowBlend < target) m_shadowBlend = std::min(target, m_shadowBlend + 0.1f);
      if (m_shadowBlend > target) m_shadowBlend = std::max(target, m_shadowBlend - 0.1f);
      DrawModelPartsShaded(m_shadowBlend);
    }
    if (scoped) env->PopScope();
  }
  for (kxPlayerAttachedDrawable* d : m_attachedDrawables) DrawAttachedIfEnabled(d);
  PostDrawBody();
}

void kxPlayer::DrawDirectorLayers() {
  int32_t pushedShader = 0;
  if (m_drawDirector != nullptr) m_drawDirector->Draw(&pushedShader);
}

zokxDrawEnvParam* kxPlayer::GetBodyDrawParam() {
  float color[4];
  m_colorFlashes.GetBlendColor(color);
  m_bodyDrawParam.SetVector(color[0], color[1], color[2]);
  m_bodyDrawParam.SetValue1(1.0f);
  m_bodyDrawParam.SetValue2(1.0f);
  m_bodyDrawParam.SetValue3(m_colorFlashes.GetIntensity());
  m_bodyDrawParam.fourth = 1.0f;
  return &m_bodyDrawParam;
}

void kxPlayer::DrawModelPartsShaded(float blend) {
  kxGameDrawEnv& lights = kxGame::GetDrawEnv();
  lights.SetLightBlendFactor(blend);
  kxCharacterBase::DrawBody();
  lights.SetLightBlendFactor(0.0f);
}

void kxPlayer::SetModelRestartBit(bool on) {
  kxGameObjDraw* model = GetModel();
  if (model == nullptr || model->clump == nullptr) return;
  // Set again only where the model's own clump settings blur it.
  zokxClump& clump = *model->clump;
  const bool blur = on && (model->clumpDoubleBuffer & 1) != 0;
  clump.flags = blur ? (clump.flags | zokxClump::kMotionBlur) : (clump.flags & ~zokxClump::kMotionBlur);
}

void kxPlayer::DrawAttachedIfEnabled(kxPlayerAttachedDrawable* drawable) {
  if (drawable != nullptr) drawable->DrawIfEnabled();
}
