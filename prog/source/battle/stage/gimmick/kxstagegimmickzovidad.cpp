#include "battle/stage/gimmick/kxstagegimmickzovidad.h"

#include <cmath>

#include "animation/zokxanm.h"
#include "battle/duelmanager/kxduelmanager.h"
#include "battle/kxsituationfinish.h"
#include "battle/player/health/kxhealthmanager.h"
#include "battle/player/kxplayer.h"
#include "battle/skill/kxskillobjectmanager.h"
#include "battle/ui/kxuibattlemanager.h"
#include "battle/ui/kxuibattlemorvantoicon.h"
#include "cmn/kxgame.h"
#include "cmn/kxgameutil.h"
#include "cmn/kxhealthrequest.h"
#include "effects/zokxparticlerootmanager.h"
#include "kxcmncameraoperator.h"
#include "kxeventmanager.h"
#include "math/zokxmatrix.h"
#include "model/zokxcamera.h"
#include "model/zokxclump.h"
#include "model/zokxmodel.h"
#include "render/kxcmncameratable.h"
#include "render/kxcmnscreenmanager.h"
#include "savedata/kxsaveachievement.h"
#include "system/stage/effect/kxstageeffectmanager.h"
#include "system/stage/gimmick/kxstagegimmickmanager.h"
#include "system/stage/gimmick/kxstagegimmicksound.h"
#include "ui/kxuianm.h"

namespace {

// The stage file's names: the idle scene and the cut-in (main animation
// indices 0 and 1), the sleep overlay's loop and end, the switch area.
constexpr const char* kZovidadMainNames[2] = {"gim_m5wak01_nut00", "gim_sa05a_cut_in00"};
constexpr const char* kZovidadSleepLoop = "gim_sa05a_ui_sleep_lp";
constexpr const char* kZovidadSleepEnd = "gim_sa05a_ui_sleep_ed";
constexpr const char* kZovidadSwitchName = "sa05a_gimmick_area00";
constexpr const char* kZovidadSwitchNode = "gim_switch";
constexpr float kZovidadSwitchScale = 7.0f;

// Ticks of 1/30 s, times of 1/3000 s.
constexpr int32_t kZovidadDemoWaitTicks = 10;
constexpr int32_t kZovidadSleepTicks = 90;
constexpr int32_t kZovidadNearEndTime = 3000;
constexpr int32_t kZovidadCutInSoundTick = 120;  // 12000

constexpr int32_t kZovidadSeCutIn = 47;
constexpr int32_t kZovidadSeWake = 48;
constexpr int32_t kZovidadVoiceNotice = 73;
constexpr int32_t kZovidadVoiceWake = 74;
constexpr int32_t kZovidadLastCountdownNotice = 2;
constexpr int32_t kZovidadWakeNotice = 3;
constexpr int32_t kZovidadDeadDownAction = 154;
constexpr int32_t kZovidadDeadDownKind = 15;
constexpr int32_t kZovidadDownAction = 20;
constexpr uint8_t kZovidadOverlayDrawKind = 13;

bool ZovidadExceeded(int32_t frames, int32_t ticks) { return frames > kxStageGimmick::TicksToFrames(ticks); }

}  // namespace

kxStageGimmickZovidad::kxStageGimmickZovidad(kxGameObjectContainerInterface& container) : kxStageGimmick(container) {
  SetBannerCount(kBannerCount);
}

kxStageGimmickZovidad::~kxStageGimmickZovidad() = default;

void kxStageGimmickZovidad::Setup(const kxStageGimmickSetup& /*setup*/) {
  main_.Setup(kFile, kZovidadMainNames, 2);
  main_.Change(0);
  overlay_.Load(kFile, kZovidadSleepLoop, 0);
  overlay_.drawEnabled = 0;
  overlayEnding_ = 0;
  switchPosition_ = ReadSpecNode(kFile, kZovidadSwitchNode);
  switch_.Load(kFile, kZovidadSwitchName);
  switch_.SetPosition(switchPosition_);
  switch_.anm.scale.Set(kZovidadSwitchScale, kZovidadSwitchScale, kZovidadSwitchScale);
  switch_.Update();
  switch_.HoldOpacity(1.0f);
  switch_.anm.drawEnabled = 0;
  RegisterStates();
  ChangeState(states_, "STANDBY", 0);
}

void kxStageGimmickZovidad::RegisterStates() {
  using T = kxStageGimmickZovidad;
  states_.AddState("STANDBY", this, &T::EnterStandby, nullptr);
  states_.AddState("ACTIVE_DEMO_WAIT", this, &T::EnterDemoWait, nullptr);
  states_.AddState("ACTIVE_DEMO", this, &T::EnterDemo, nullptr);
  states_.AddState("ACTIVE", this, &T::EnterActive, nullptr);
  states_.AddState("SLEEP", this, nullptr, nullptr);
  states_.AddStateEvent("STANDBY", "Update", this, &T::UpdateStandby);
  states_.AddStateEvent("ACTIVE_DEMO_WAIT", "Update", this, &T::UpdateDemoWait);
  states_.AddStateEvent("ACTIVE_DEMO", "Update", this, &T::UpdateDemo);
  states_.AddStateEvent("ACTIVE", "Update", this, &T::UpdateActive);
}

// ---- the gimmick

void kxStageGimmickZovidad::Update() {
  if (!MayActOutsideLock()) {
    HideBanners();
    zokxParticleRootManager* roots = zokxParticleRootManager::GetInstance();
    const zokxAnm* player = main_.GetPlayer();
    if (roots != nullptr && player != nullptr && player->particleHandle >= 0) roots->KillRoot(player->particleHandle);
    return;
  }
  states_.Update();
  states_.SendEvent("Update", 0);
  if (overlay_.drawEnabled != 0) PlaceOverlay();
  if (main_.drawEnabled != 0) {
    main_.SetSpeed(1.0f);
    main_.Update();
  }
  if (overlay_.drawEnabled != 0) {
    overlay_.SetSpeed(1.0f);
    overlay_.Update();
  }
  switch_.Update();
  switch_.Update();
}

void kxStageGimmickZovidad::Draw() {
  if (MayAct()) {
    main_.Draw();
    overlay_.Draw();
  }
  const kxDuelManager* duel = kxGame::Get().owned.duelManager;
  if (duel != nullptr && duel->GetDuelParam().stageGimmicks != 0) switch_.Draw();
}

void kxStageGimmickZovidad::PlaceOverlay() {
  kxCmnScreenManager* screens = GetGameScreenManager();
  const kxCmnCameraTable* cameras = screens != nullptr ? screens->GetCameraTable(0) : nullptr;
  const zokxCamera* camera = cameras != nullptr ? cameras->GetCurrent() : nullptr;
  if (camera == nullptr) return;
  zokxMatrix44 inverse;
  zokxMatrix44::Invert(camera->viewMatrix, inverse);
  zokxMatrix44 turn;
  zokxMatrix44::RotationX(turn, -0.5f * static_cast<float>(M_PI));
  zokxMatrix44::Multiply(inverse, overlay_.matrix, turn);
  overlay_.useMatrix = 1;
}

void kxStageGimmickZovidad::HideIcon() {
  if (kxUiBattleMorvantoIcon* icon = kxUiBattleManager::GetMorvantoIcon()) icon->Hide();
}

void kxStageGimmickZovidad::OnRoundBegin() {
  if (states_.IsState("SLEEP")) HideIcon();
}

void kxStageGimmickZovidad::OnEvent(const kxEventRecord* event) {
  kxStageGimmick::OnEvent(event);
  static const uint32_t kResetPowerUp = kxEventNameHash("ResetPowerUp");
  if (event != nullptr && event->nameHash == kResetPowerUp && states_.IsState("SLEEP")) HideIcon();
}

void kxStageGimmickZovidad::OnRoundEnd() {
  // Only a gimmick not set off yet goes back to its start; once it has run
  // it keeps its state for the rest of the battle.
  if (states_.IsState("STANDBY")) ChangeState(states_, "STANDBY", 1);
  kxStageGimmick::OnRoundEnd();
  HideBanners();
}

void kxStageGimmickZovidad::Trigger(int32_t side) {
  if (IsIdle(side, 1) != 0 && IsInTriggerRange(kxGame::GetDuelPlayer(side)) != 0) opponentSide_ = kxOtherSide(side);
  kxStageGimmick::Trigger(side);
}

int32_t kxStageGimmickZovidad::IsIdle(int32_t /*side*/, int32_t /*flag*/) const {
  return states_.IsState("STANDBY") ? 1 : 0;
}

int32_t kxStageGimmickZovidad::IsInTriggerRange(const kxPlayer* fighter) const {
  return IsWithinFloorRange(fighter, switchPosition_, kTriggerRange);
}

void kxStageGimmickZovidad::Boot() { ChangeState(states_, "ACTIVE_DEMO_WAIT", 0); }

// ---- notices

// Notices 0 .. 2 one after the other, the voice with the first. A notice
// the HUD cannot give counts as played out, so the sequence moves on and no
// cue repeats.
void kxStageGimmickZovidad::StepNotices() {
  if (noticeIndex_ < 0) return;
  if (noticeShown_ == 0) {
    noticeShown_ = 1;
    notice_ = ShowBanner(noticeIndex_);
    kxStageGimmickSound::PlayVoice(kZovidadVoiceNotice);
    if (notice_ != nullptr) return;
  } else if (notice_ != nullptr) {
    const kxUiAnm* anm = IsKindOf<kxUiAnm>(notice_);
    if (anm != nullptr && anm->IsFinished() == 0) return;
  }
  ++noticeIndex_;
  if (noticeIndex_ > kZovidadLastCountdownNotice) {
    noticeIndex_ = -1;
    notice_ = nullptr;
    return;
  }
  notice_ = ShowBanner(noticeIndex_);
}

// ---- states

void kxStageGimmickZovidad::EnterStandby(zokxString) {
  switch_.Show();
  kxStageGimmickManager::EndDirection();
}

void kxStageGimmickZovidad::EnterDemoWait(zokxString) { DisableFightersControl(); }

void kxStageGimmickZovidad::EnterDemo(zokxString) {
  main_.Change(1);
  main_.RestartEffects();
  HideFighters();
  switch_.FadeOut(1);
  kxStageGimmickManager::BeginDirection(main_.GetPlayer());
  ShowNotice();
  noticeIndex_ = 0;
  noticeShown_ = 0;
  notice_ = nullptr;
  nearEnd_ = 0;
}

void kxStageGimmickZovidad::EnterActive(zokxString) {
  overlay_.drawEnabled = 1;
  overlay_.Restart();
  kxStageGimmickManager::EndDirection();
  EnableFightersControl();
  ShowFighters();
  for (int32_t side = 0; side < 2; ++side)
    if (kxPlayer* fighter = kxGame::GetDuelPlayer(side)) {
      fighter->ForceDeadDown();
      fighter->UpdateFlags(0, kSleepFlag);
    }
  if (opponentSide_ != -1) ReportStageEventX(opponentSide_);
  HideNotice();
}

int32_t kxStageGimmickZovidad::UpdateStandby(int32_t) {
  ProcessTrigger();
  return 0;
}

int32_t kxStageGimmickZovidad::UpdateDemoWait(int32_t) {
  if (ZovidadExceeded(states_.GetFrameCount(), kZovidadDemoWaitTicks)) ChangeState(states_, "ACTIVE_DEMO", 0);
  return 0;
}

int32_t kxStageGimmickZovidad::UpdateDemo(int32_t) {
  if (main_.GetPlayer() == nullptr) return 0;
  const int32_t t = main_.GetFrame();
  if (nearEnd_ == 0 && t >= main_.GetEndFrame() - kZovidadNearEndTime) nearEnd_ = 1;
  if (main_.IsEnd()) {
    ChangeState(states_, "ACTIVE", 1);
    return 0;
  }
  if (t >= kClearTime) StepNotices();
  if (main_.PassesTick(kZovidadCutInSoundTick)) kxStageGimmickSound::PlaySe(kZovidadSeCutIn);
  if (t == kClearTime) {
    for (int32_t side = 0; side < 2; ++side)
      if (kxPlayer* fighter = kxGame::GetDuelPlayer(side)) fighter->Interrupt();
    if (kxSkillObjectManager* skills = kxGame::Get().owned.skillObjectManager) {
      skills->ReleaseAllSkills();
      skills->DeleteAllSkills();
    }
    kxPostEvent("StartGimmickZovidad", 0);
  }
  return 0;
}

int32_t kxStageGimmickZovidad::UpdateActive(int32_t) {
  main_.drawEnabled = 0;
  main_.StopEffects();
  StepNotices();
  if (nearEnd_ != 0) {
    if (!ZovidadExceeded(states_.GetFrameCount(), kZovidadSleepTicks)) return 0;
    overlay_.Change(kFile, kZovidadSleepEnd);
    overlayEnding_ = 1;
    nearEnd_ = 0;
    zokxVector<zokxClump*> clumps;
    if (overlay_.GetPlayer() != nullptr) overlay_.GetPlayer()->FindClumps(nullptr, &clumps, false);
    for (zokxClump* clump : clumps)
      for (uint32_t g = 0; g < clump->groupCount; ++g)
        for (uint32_t i = 0; i < clump->groups[g].count; ++i)
          if (zokxModel* model = clump->groups[g].models[i]) model->SetDrawKind(kZovidadOverlayDrawKind);
    return 0;
  }
  if (!overlay_.IsEnd()) return 0;
  overlay_.drawEnabled = 0;
  kxPlayer* fighters[2] = {kxGame::GetDuelPlayer(0), kxGame::GetDuelPlayer(1)};
  if (fighters[0] != nullptr && fighters[1] != nullptr) {
    kxHealthRequest sleep;
    sleep.conditionId = kSleepCondition;
    sleep.args[0] = kSleepConditionValue;
    for (kxPlayer* fighter : fighters) {
      fighter->ChangeAction(kZovidadDownAction, 0);
      if (kxHealthManager* health = fighter->GetHealthManager()) health->Add(sleep);
      fighter->UpdateFlags(1, kSleepFlag);
    }
    kxPostEvent("EndGimmickZovidad", 0);
    if (kxUiBattleMorvantoIcon* icon = kxUiBattleManager::GetMorvantoIcon()) icon->Show();
    ShowBanner(kZovidadWakeNotice);
    kxStageGimmickSound::PlayVoice(kZovidadVoiceWake);
    kxStageGimmickSound::PlaySe(kZovidadSeWake);
  }
  ChangeState(states_, "SLEEP", 1);
  return 0;
}
