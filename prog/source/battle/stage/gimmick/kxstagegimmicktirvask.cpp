#include "battle/stage/gimmick/kxstagegimmicktirvask.h"

#include <cstdio>

#include "adventure/base/kxadvbasecoord.h"
#include "animation/zokxanm.h"
#include "battle/duelmanager/kxduelmanager.h"
#include "battle/kxbattledirectionmanager.h"
#include "battle/player/damage/kxdamageinfo.h"
#include "cmn/kxgame.h"
#include "effects/zokxparticlerootmanager.h"
#include "system/stage/effect/kxstageeffectmanager.h"
#include "system/stage/gimmick/kxstagegimmickmanager.h"
#include "system/stage/gimmick/kxstagegimmicksound.h"

namespace {

// The stage file's names. The runner's holder plays the run, the stop and
// the rest (animation indices 0 and 1, 3, 4).
constexpr const char* kTirvaskRunnerNames[3] = {"sd08a_gim_kaw_mov00", "sd08a_gim_kaw_mov00_nut00",
                                                "sd08a_gim_kaw_nut00"};
constexpr const char* kTirvaskRouteName = "sd08a_gim_kaw_route00";
constexpr const char* kTirvaskCutInName = "sd08a_gim_cut_in00";
constexpr const char* kTirvaskCompanionNames[3] = {"sd08a_gim_xuj_nut00", "sd08a_gim_xuj_nut01",
                                                   "sd08a_gim_xuj_nut01_nut00"};
constexpr const char* kTirvaskDangerName = "sd08a_gimmick_danger00";
constexpr const char* kTirvaskSwitchName = "sd08a_gimmick_area00";
constexpr const char* kTirvaskSwitchNode = "gim_switch";
constexpr const char* kTirvaskDangerNode = "gim_danger00";
constexpr const char* kTirvaskHomeNode = "gim_kaw_pos";
constexpr const char* kTirvaskCompanionNode = "gim_xuj_pos";
constexpr int32_t kTirvaskZonePoints = 21;  // "gim_cpu_00" .. "gim_cpu_20"
constexpr float kTirvaskSwitchScale = 7.0f;

constexpr float kTirvaskHalf = 65.0f;
constexpr float kTirvaskLead = 60.0f;
constexpr float kTirvaskMinimumSquare = 1.0f / 8388608.0f;  // 2^-23
constexpr float kTirvaskZoneRadius = 100.0f;
constexpr float kTirvaskZoneHalfHeight = 200.0f;
// Transparent while the camera's sphere meets his.
constexpr float kTirvaskCameraRadius = 150.0f;
constexpr float kTirvaskRunnerRadius = 65.0f;
constexpr float kTirvaskFadeStep = 0.2f;

// Ticks of 1/30 s, and times of 1/3000 s.
constexpr int32_t kTirvaskBootWaitTicks = 20;
constexpr int32_t kTirvaskWaitTicks = 120;
constexpr int32_t kTirvaskShortDirectionTicks = 30;
constexpr int32_t kTirvaskSwitchFadeOut = 10;
constexpr int32_t kTirvaskZoneFadeOut = 30;
constexpr int32_t kTirvaskIdleSoundAfter = 300;
constexpr int32_t kTirvaskIdleSoundEvery = 600;
constexpr int32_t kTirvaskTimeStopEarly = 5000;
constexpr int32_t kTirvaskTimeStopTo = 200;

// {tick, gimmick sound} of the cut-in and of the run.
constexpr int32_t kTirvaskCutInSounds[6][2] = {{14, 35}, {34, 35}, {3, 36}, {14, 36}, {23, 36}, {34, 36}};
constexpr int32_t kTirvaskRunSounds[3][2] = {{1, 37}, {35, 38}, {50, 39}};
constexpr int32_t kTirvaskSeIdle = 40;
constexpr int32_t kTirvaskSeCaught = 41;
constexpr int32_t kTirvaskHitEffect = 7;
// Voices: the boot, the three notices, the hit, then the three after it.
constexpr int32_t kTirvaskVoiceBoot = 62;
constexpr int32_t kTirvaskVoiceNotice[3] = {63, 64, 65};
constexpr int32_t kTirvaskVoiceCaught = 66;
constexpr int32_t kTirvaskVoiceAfter[3][2] = {{10, 67}, {150, 68}, {290, 69}};

// The boot states' voice, switch fades and wait.
constexpr kxStageGimmickBooted::BootLook kTirvaskBootLook = {kTirvaskVoiceBoot, 0, 30, kTirvaskSwitchFadeOut,
                                                             kTirvaskBootWaitTicks};

float TirvaskClamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

}  // namespace

kxStageGimmickTirvask::kxStageGimmickTirvask(kxGameObjectContainerInterface& container)
    : kxStageGimmickBooted(container, kTirvaskBootLook) {
  SetBannerCount(kBannerCount);
  strike_.contacts.reserve(2);
  kxStageGimmickManager::EndDirection();
}

kxStageGimmickTirvask::~kxStageGimmickTirvask() = default;

void kxStageGimmickTirvask::Setup(const kxStageGimmickSetup& setup) {
  const zokxVector3 danger = ReadSpecNode(kFile, kTirvaskDangerNode);
  zone_.Load(kFile, kTirvaskDangerName);
  zone_.Hide();
  zone_.SetPosition(danger);
  switchPosition_ = ReadSpecNode(kFile, kTirvaskSwitchNode);
  switch_.Load(kFile, kTirvaskSwitchName);
  switch_.SetPosition(switchPosition_);
  switch_.anm.scale.Set(kTirvaskSwitchScale, kTirvaskSwitchScale, kTirvaskSwitchScale);
  switch_.HoldOpacity(1.0f);
  // The runner waits unseen until the gimmick boots.
  runner_.Setup(kFile, kTirvaskRunnerNames, 3);
  runner_.SetAlpha(0.0f);
  route_.Setup(kFile, &kTirvaskRouteName, 1);
  cutIn_.Setup(kFile, &kTirvaskCutInName, 1);
  companionPosition_ = ReadSpecNode(kFile, kTirvaskCompanionNode);
  companion_.Setup(kFile, kTirvaskCompanionNames, 3);
  companion_.position = companionPosition_;
  SetCompanion(0);
  notices_.Clear();
  notices_.SetOwner(this, &ShowCountdownNotice);
  RegisterStates();
  ChangeState(states_, "NoBoot", 0);
  strike_.Create(this, zokxVector3(kTirvaskHalf, kTirvaskHalf, kTirvaskHalf), setup.position);
  hitLanded_ = 0;
}

void kxStageGimmickTirvask::RegisterStates() {
  using T = kxStageGimmickTirvask;
  states_.AddState("NoBoot", this, nullptr, nullptr);
  states_.AddState("BootWait", this, &T::EnterBootWait, &T::LeaveBootWait);
  states_.AddState("FirstBoot", this, &T::EnterFirstBoot, &T::LeaveFirstBootShown);
  states_.AddState("Gimmick", this, &T::EnterGimmick, nullptr);
  states_.AddState("Ready", this, nullptr, nullptr);
  states_.AddStateEvent("NoBoot", "Update", this, &T::UpdateNoBoot);
  states_.AddStateEvent("BootWait", "Update", this, &T::UpdateBootWait);
  states_.AddStateEvent("FirstBoot", "Update", this, &T::UpdateFirstBoot);
  states_.AddStateEvent("Gimmick", "Update", this, &T::UpdateGimmick);
  states_.AddStateEvent("Ready", "Update", this, &T::UpdateReady);
}

void kxStageGimmickTirvask::ShowCountdownNotice(void* self, int32_t notice) {
  if (notice >= 0 && notice < 3) kxStageGimmickSound::PlayVoice(kTirvaskVoiceNotice[notice]);
  static_cast<kxStageGimmickTirvask*>(self)->ShowBanner(notice);
}

int32_t kxStageGimmickTirvask::GetRouteTime() const { return route_.GetPlayer() != nullptr ? route_.GetFrame() : -1; }

int32_t kxStageGimmickTirvask::GetRouteEnd() const { return route_.GetEndFrame(); }

// ---- the runner

void kxStageGimmickTirvask::SelectAnimation(int32_t animation) {
  animation_ = animation;
  runner_.Change(animation == kAnmStop ? 1 : (animation == kAnmRest ? 2 : 0));
  strike_.SetEnabled(animation == kAnmRun ? 1 : 0);
  stepFrames_ = 0;
}

void kxStageGimmickTirvask::ResetRunner() {
  zokxMatrix44 home;
  kxAdvBaseCoord coord;
  coord.Load(kFile, kTirvaskHomeNode);
  point_.Set(0.0f, 0.0f, 0.0f);
  if (coord.HasNode()) {
    coord.GetPosition(point_);
    home = *coord.GetWorldMatrix();
    home.m[0][3] = home.m[1][3] = home.m[2][3] = 0.0f;
  }
  previousPoint_ = point_;
  movement_.Set(0.0f, 0.0f, 0.0f);
  step_ = kResting;
  SelectAnimation(kAnmRest);
  runner_.rotation = home;
  runner_.position = point_;
  runner_.Update();
  idleFrames_ = 0;
}

void kxStageGimmickTirvask::StartCutIn() {
  stepFrames_ = 0;
  step_ = kCutIn;
  cutIn_.Change(0);
  kxStageGimmickManager::BeginDirection(cutIn_.GetPlayer());
}

void kxStageGimmickTirvask::StartRun() {
  stepFrames_ = 0;
  step_ = kWaiting;
  SelectAnimation(kAnmRun);
  route_.Change(0);
  route_.Update();
  RefreshPoint();
  shortDirection_ = 0;
  shortDirectionFrames_ = 0;
}

void kxStageGimmickTirvask::StepRunner() {
  ++stepFrames_;
  switch (step_) {
    case kCutIn:
      cutIn_.Update();
      for (const auto& row : kTirvaskCutInSounds)
        if (cutIn_.PassesTick(row[0])) kxStageGimmickSound::PlaySe(row[1]);
      break;
    case kWaiting:
      if (kxStageGimmickBooted::IsPastTicks(stepFrames_, kTirvaskWaitTicks)) {
        stepFrames_ = 0;
        opacity_ = 0.0f;
        step_ = kRunning;
        runnerAlpha_ = 0.0f;
        runner_.SetAlpha(0.0f);
      }
      break;
    case kRunning:
      for (const auto& row : kTirvaskRunSounds)
        if (runner_.PassesTick(row[0])) kxStageGimmickSound::PlaySeAt(row[1], point_);
      route_.Update();
      if (shortDirection_ != 0 && --shortDirectionFrames_ <= 0) kxStageGimmickManager::EndDirection();
      if (route_.GetPlayer() == nullptr || route_.IsEnd()) {
        SelectAnimation(kAnmStop);
        shortDirection_ = 0;
        step_ = kResting;
        kxStageGimmickManager::EndDirection();
      }
      break;
    case kResting:
      ++idleFrames_;
      if (kxStageGimmickBooted::IsPastTicks(idleFrames_, kTirvaskIdleSoundAfter) &&
          idleFrames_ % TicksToFrames(kTirvaskIdleSoundEvery) == 0)
        kxStageGimmickSound::PlaySeAt(kTirvaskSeIdle, point_);
      break;
    default: break;
  }
  if (animation_ == kAnmStop && runner_.IsEnd()) SelectAnimation(kAnmRest);
  route_.SetSpeed(1.0f);
  runner_.SetSpeed(1.0f);
  previousPoint_ = point_;
  RefreshPoint();
  movement_.Set(point_.x - previousPoint_.x, point_.y - previousPoint_.y, point_.z - previousPoint_.z);
  UpdateOpacity();
}

void kxStageGimmickTirvask::RefreshPoint() {
  zokxMatrix44 m;
  if (animation_ != kAnmRest && route_.GetNodeMatrix(kRouteNode, &m)) {
    point_.Set(m.m[0][3], m.m[1][3], m.m[2][3]);
    m.m[0][3] = m.m[1][3] = m.m[2][3] = 0.0f;
    runner_.rotation = m;
    runner_.position = point_;
  }
  runner_.Update();
}

void kxStageGimmickTirvask::UpdateOpacity() {
  zokxVector3 eye;
  bool near = false;
  if (GetViewPosition(&eye)) {
    const float dx = eye.x - point_.x, dy = eye.y - point_.y, dz = eye.z - point_.z;
    const float reach = kTirvaskCameraRadius + kTirvaskRunnerRadius;
    near = dx * dx + dy * dy + dz * dz < reach * reach;
  }
  const float step = near ? -kTirvaskFadeStep : kTirvaskFadeStep;
  opacity_ = TirvaskClamp01(opacity_ + step);
  runnerAlpha_ = TirvaskClamp01(runnerAlpha_ + step);
  runner_.SetAlpha(opacity_ < runnerAlpha_ ? opacity_ : runnerAlpha_);
}

// ---- the companion and the voices after a hit

void kxStageGimmickTirvask::SetCompanion(int32_t step) {
  companionStep_ = step;
  companion_.Change(step);
}

void kxStageGimmickTirvask::StepCompanion() {
  if (companionStep_ == 2 && companion_.IsEnd()) SetCompanion(0);
  companion_.SetSpeed(1.0f);
  companion_.Update();
}

void kxStageGimmickTirvask::StepVoiceTimer() {
  if (voiceRunning_ == 0) return;
  ++voiceFrames_;
  for (const auto& row : kTirvaskVoiceAfter)
    if (voiceFrames_ == TicksToFrames(row[0])) kxStageGimmickSound::PlayVoice(row[1]);
  if (voiceFrames_ >= TicksToFrames(kTirvaskVoiceAfter[2][0])) voiceRunning_ = 0;
}

// ---- the gimmick

void kxStageGimmickTirvask::PlaceBox() {
  const float square = movement_.x * movement_.x + movement_.y * movement_.y + movement_.z * movement_.z;
  zokxVector3 lead = movement_;
  if (square > kTirvaskMinimumSquare) {
    const float length = movement_.Length();
    lead.Set(movement_.x / length, movement_.y / length, movement_.z / length);
  }
  strike_.Place(zokxVector3(point_.x + lead.x * kTirvaskLead, point_.y + lead.y * kTirvaskLead,
                            point_.z + lead.z * kTirvaskLead));
}

void kxStageGimmickTirvask::Update() {
  if (!MayActOutsideLock()) {
    HideBanners();
    zokxParticleRootManager* roots = zokxParticleRootManager::GetInstance();
    const zokxAnm* player = runner_.GetPlayer();
    if (roots != nullptr && player != nullptr && player->particleHandle >= 0) roots->KillRoot(player->particleHandle);
    return;
  }
  states_.Update();
  states_.SendEvent("Update", 0);
  PlaceBox();
  zone_.Step();
  zone_.Update();
  if (animation_ == kAnmRun && strike_.HasContacts()) {
    zokxVector3 direction(1.0f, 0.0f, 0.0f);
    const float square = movement_.x * movement_.x + movement_.y * movement_.y + movement_.z * movement_.z;
    if (square > kTirvaskMinimumSquare) {
      const float length = movement_.Length();
      direction.Set(movement_.x / length, movement_.y / length, movement_.z / length);
    }
    strike_.ApplyDamage(*this, &direction);
  }
  strike_.Clear();
  StepVoiceTimer();
}

void kxStageGimmickTirvask::Draw() {
  if (!MayAct()) return;
  zone_.Draw();
  const kxDuelManager* duel = kxGame::Get().owned.duelManager;
  if (duel != nullptr && duel->GetDuelParam().stageGimmicks != 0) switch_.Draw();
  if (step_ == kCutIn) cutIn_.Draw();
  if (step_ == kRunning || step_ == kResting) runner_.Draw();
  if (!states_.IsState("FirstBoot")) companion_.Draw();
}

void kxStageGimmickTirvask::OnTimeStopBegin() {
  kxStageGimmick::OnTimeStopBegin();
  if (step_ == kRunning) {
    route_.SetFrame(route_.GetFrame() < kTirvaskTimeStopEarly ? kTirvaskTimeStopTo : route_.GetEndFrame());
    route_.Update();
    RefreshPoint();
  }
  PlaceBox();
}

void kxStageGimmickTirvask::OnRoundEnd() {
  if (!states_.IsState("NoBoot")) {
    ResetRunner();
    strike_.Clear();
    strike_.SetEnabled(0);
    kxStageGimmickManager::EndDirection();
  }
  kxStageGimmick::OnRoundEnd();
  HideBanners();
}

void kxStageGimmickTirvask::OnHitApplied(const kxDamageInfo& hit, kxPlayer* defender) {
  if (IsBattleInPlay()) {
    PlayEffectAt(kTirvaskHitEffect, hit.hitPosition);
    kxStageGimmickSound::PlaySe(kTirvaskSeCaught);
    kxStageGimmickSound::PlayVoice(kTirvaskVoiceCaught);
    ShowBanner(3);
    hitLanded_ = 1;
    StartSlowMotion();
    if (shortDirection_ == 0 && IsAlongView(hit.attackDirection)) {
      shortDirection_ = 1;
      shortDirectionFrames_ = TicksToFrames(kTirvaskShortDirectionTicks);
      kxStageGimmickManager::BeginDirection(route_.GetPlayer());
    }
  }
  kxStageGimmick::OnHitApplied(hit, defender);
}

int32_t kxStageGimmickTirvask::HasDanger() const {
  return states_.IsState("Notice") || states_.IsState("Gimmick") ? 1 : 0;
}

int32_t kxStageGimmickTirvask::IsInDanger(const zokxVector3& position) const {
  return zone_.Contains(position) ? 1 : 0;
}

// ---- states

void kxStageGimmickTirvask::EnterFirstBoot(zokxString) {
  StartCutIn();
  ShowNotice();
  HideFighters();
}

void kxStageGimmickTirvask::EnterGimmick(zokxString) {
  zone_.ClearCapsules();
  zone_.Show();
  char name[24];
  for (int32_t i = 0; i < kTirvaskZonePoints; ++i) {
    std::snprintf(name, sizeof name, "gim_cpu_%02d", i);
    kxAdvBaseCoord coord;
    coord.Load(kFile, name);
    if (!coord.HasNode()) continue;
    zokxVector3 p;
    coord.GetPosition(p);
    kxStageGimmickDangerArea::Capsule c;
    c.start.Set(p.x, p.y, kTirvaskZoneHalfHeight);
    c.end.Set(p.x, p.y, -kTirvaskZoneHalfHeight);
    c.radius = kTirvaskZoneRadius;
    zone_.AddCapsule(c);
  }
  kxStageGimmickSound::PlayVoice(kTirvaskVoiceNotice[0]);
  ShowBanner(0);
  StartRun();
  SetCompanion(1);
  notices_.Start();
  ClearHitCounts();
}

int32_t kxStageGimmickTirvask::UpdateNoBoot(int32_t) {
  StepRunner();
  StepCompanion();
  UpdateSwitch();
  ProcessTrigger();
  return 0;
}

int32_t kxStageGimmickTirvask::UpdateBootWait(int32_t) {
  StepRunner();
  StepCompanion();
  if (IsBootWaitOver()) ChangeState(states_, "FirstBoot", 0);
  UpdateSwitch();
  return 0;
}

int32_t kxStageGimmickTirvask::UpdateFirstBoot(int32_t) {
  StepRunner();
  StepCompanion();
  UpdateSwitch();
  if (IsCutInOver(cutIn_)) EndFirstBoot();
  return 0;
}

int32_t kxStageGimmickTirvask::UpdateGimmick(int32_t) {
  notices_.Step();
  StepRunner();
  StepCompanion();
  if (animation_ == kAnmStop || animation_ == kAnmRest) {
    zone_.FadeOut(kTirvaskZoneFadeOut);
    zone_.ClearCapsules();
    if (hitLanded_ != 0) {
      voiceFrames_ = 0;
      voiceRunning_ = 1;
    }
  }
  if (step_ == kResting && animation_ == kAnmRest) {
    SetCompanion(2);
    ChangeState(states_, "Ready", 0);
  }
  return 0;
}

int32_t kxStageGimmickTirvask::UpdateReady(int32_t) {
  StepRunner();
  StepCompanion();
  return 0;
}
