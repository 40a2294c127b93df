#include "battle/stage/gimmick/kxstagegimmickchandelier.h"

#include "animation/zokxanm.h"
#include "battle/duelmanager/kxduelmanager.h"
#include "battle/player/damage/kxdamageinfo.h"
#include "battle/player/kxplayer.h"
#include "cmn/kxgame.h"
#include "effects/zokxparticlerootmanager.h"
#include "model/zokxmodel.h"
#include "model/zokxtransformnode.h"
#include "sound/kxsndsys.h"
#include "system/stage/effect/kxstageeffectmanager.h"
#include "system/stage/gimmick/kxstagegimmickmanager.h"
#include "system/stage/gimmick/kxstagegimmicksound.h"
#include "ui/kxuianm.h"

namespace {

constexpr const char* kAnmNames[4] = {"sd01agimnut00", "sd01agim00s", "sd01agim00l", "sd01agim00e"};
constexpr const char* kSwitchName = "sd01a_gimmick_area00";
constexpr const char* kSwitchNode = "gim_switch";
constexpr const char* kDangerName = "sd01a_gimmick_danger00";
constexpr const char* kDangerNode = "gim_danger00";
constexpr float kSwitchScale = 5.0f;
constexpr float kDangerRadius = 100.0f;
constexpr float kDangerHalfHeight = 200.0f;
const zokxVector3 kBoxHalf(150.0f, 150.0f, 100.0f);

constexpr int32_t kDemoWaitTicks = 10;
constexpr int32_t kStartSoundTick = 5;
constexpr int32_t kSwingBlendTicks = 10;
constexpr int32_t kBannerDelayTicks = 120;
constexpr int32_t kDangerFadeOutTicks = 30;
constexpr int32_t kLandingTick = 24;
constexpr int32_t kSwitchFadeOutTicks = 1;

constexpr int32_t kSeStart = 1;
constexpr int32_t kSeLanding = 2;
constexpr int32_t kSeFirstBanner = 43;
constexpr int32_t kVoiceBoot = 1;
constexpr int32_t kVoiceBanner[3] = {2, 3, 4};
constexpr int32_t kVoiceCaught = 5;
constexpr int32_t kCaughtEffectId = 105;
constexpr int32_t kCaughtSoundId = 4111;

}  // namespace

kxStageGimmickChandelier::kxStageGimmickChandelier(kxGameObjectContainerInterface& container)
    : kxStageGimmick(container) {
  SetBannerCount(kBannerCount);
}

kxStageGimmickChandelier::~kxStageGimmickChandelier() = default;

void kxStageGimmickChandelier::Setup(const kxStageGimmickSetup& setup) {
  chandelier_.Setup(kFile, kAnmNames, 4);
  switchPosition_ = ReadSpecNode(kFile, kSwitchNode);
  switch_.Load(kFile, kSwitchName);
  switch_.SetPosition(switchPosition_);
  switch_.anm.scale.Set(kSwitchScale, kSwitchScale, kSwitchScale);
  const zokxVector3 spot = ReadSpecNode(kFile, kDangerNode);
  danger_.Load(kFile, kDangerName);
  danger_.SetPosition(spot);
  kxStageGimmickDangerArea::Capsule capsule;
  capsule.start.Set(spot.x, spot.y, spot.z + kDangerHalfHeight);
  capsule.end.Set(spot.x, spot.y, spot.z - kDangerHalfHeight);
  capsule.radius = kDangerRadius;
  danger_.AddCapsule(capsule);
  strike_.Create(this, kBoxHalf, setup.position);
  RegisterStates();
  ChangeState(states_, "STANDBY", 1);
}

void kxStageGimmickChandelier::RegisterStates() {
  using T = kxStageGimmickChandelier;
  states_.AddState("STANDBY", this, &T::EnterStandby, nullptr);
  states_.AddState("ACTIVE_DEMO_WAIT", this, &T::EnterDemoWait, nullptr);
  states_.AddState("ACTIVE_DEMO", this, &T::EnterDemo, nullptr);
  states_.AddState("ACTIVE", this, &T::EnterActive, nullptr);
  states_.AddState("ACTION", this, &T::EnterAction, nullptr);
  states_.AddState("END", this, nullptr, nullptr);
  states_.AddStateEvent("STANDBY", "UPDATE_FUNC", this, &T::UpdateStandby);
  states_.AddStateEvent("ACTIVE_DEMO_WAIT", "UPDATE_FUNC", this, &T::UpdateDemoWait);
  states_.AddStateEvent("ACTIVE_DEMO", "UPDATE_FUNC", this, &T::UpdateDemo);
  states_.AddStateEvent("ACTIVE", "UPDATE_FUNC", this, &T::UpdateActive);
  states_.AddStateEvent("ACTION", "UPDATE_FUNC", this, &T::UpdateAction);
}

void kxStageGimmickChandelier::StopParticles() {
  zokxParticleRootManager* roots = zokxParticleRootManager::GetInstance();
  const zokxAnm* player = chandelier_.GetPlayer();
  if (roots != nullptr && player != nullptr && player->particleHandle >= 0) roots->KillRoot(player->particleHandle);
}

void kxStageGimmickChandelier::Update() {
  if (!MayActOutsideLock()) {
    HideBanners();
    StopParticles();
    return;
  }
  states_.Update();
  states_.SendEvent("UPDATE_FUNC", 0);
  if (states_.IsState("END")) return;
  if (chandelier_.drawEnabled != 0) chandelier_.Update();
  switch_.Update();
  switch_.Update();
  danger_.Step();
  danger_.Update();
  if (const zokxModel* model = FindModelInAnm(chandelier_.GetPlayer(), kModelName, 0))
    if (model->node != nullptr) strike_.Place(model->node->GetWorldMatrix().GetTranslation());
  strike_.Clear();
}

void kxStageGimmickChandelier::Draw() {
  if (states_.IsState("END")) return;
  chandelier_.Draw();
  const kxDuelManager* duel = kxGame::Get().owned.duelManager;
  if (duel == nullptr || duel->GetDuelParam().stageGimmicks == 0) return;
  switch_.Draw();
  danger_.Draw();
}

void kxStageGimmickChandelier::OnRoundEnd() {
  ChangeState(states_, "STANDBY", 1);
  strike_.Clear();
  strike_.SetEnabled(0);
  kxStageGimmickManager::EndDirection();
  banner_ = nullptr;
  bannerIndex_ = -1;
  kxStageGimmick::OnRoundEnd();
  HideBanners();
}

void kxStageGimmickChandelier::OnHitApplied(const kxDamageInfo& hit, kxPlayer* defender) {
  if (IsBattleInPlay()) {
    if (firstCatch_ != 0) {
      firstCatch_ = 0;
      ShowBanner(3);
      kxStageGimmickSound::StopAllVoices();
      kxStageGimmickSound::PlayVoice(kVoiceCaught);
    }
    if (defender != nullptr) {
      zokxVector3 at;
      defender->GetPosition(&at);
      PlayEffectAt(kCaughtEffectId, at);
      if (kxSndSys* sound = kxSndSys::GetInstance()) sound->PlayAt(kCaughtSoundId, at);
    }
  }
  kxStageGimmick::OnHitApplied(hit, defender);
}

int32_t kxStageGimmickChandelier::HasDanger() const {
  return states_.IsState("ACTIVE") || states_.IsState("ACTION") ? 1 : 0;
}

int32_t kxStageGimmickChandelier::IsInDanger(const zokxVector3& position) const {
  return danger_.Contains(position) ? 1 : 0;
}

int32_t kxStageGimmickChandelier::IsIdle(int32_t /*side*/, int32_t /*flag*/) const {
  return states_.IsState("STANDBY") ? 1 : 0;
}

int32_t kxStageGimmickChandelier::IsInTriggerRange(const kxPlayer* fighter) const {
  return IsWithinFloorRange(fighter, switchPosition_, kTriggerRange);
}

void kxStageGimmickChandelier::Boot() {
  ChangeState(states_, "ACTIVE_DEMO_WAIT", 1);
  kxStageGimmickSound::PlayVoice(kVoiceBoot);
}

// ---- banners

void kxStageGimmickChandelier::StartBanner(int32_t index) {
  bannerIndex_ = index;
  if (index == 0) kxStageGimmickSound::PlaySe(kSeFirstBanner);
  if (index >= 0 && index < kBannerCount) kxStageGimmickSound::PlayVoice(kVoiceBanner[index]);
  banner_ = ShowBanner(index);
  if (banner_ == nullptr) bannerIndex_ = -1;
}

void kxStageGimmickChandelier::StepBanners() {
  if (bannerIndex_ < 0) return;
  if (banner_ == nullptr) {
    StartBanner(bannerIndex_);
    return;
  }
  const kxUiAnm* anm = IsKindOf<kxUiAnm>(banner_);
  if (anm == nullptr || anm->IsFinished() != 0) StartBanner(bannerIndex_ + 1);
}

// ---- states

void kxStageGimmickChandelier::EnterStandby(zokxString) {
  chandelier_.Change(kIdle);
  switch_.Show();
  danger_.Hide();
  kxStageGimmickManager::EndDirection();
  strike_.SetEnabled(0);
  firstCatch_ = 1;
}

void kxStageGimmickChandelier::EnterDemoWait(zokxString) { DisableFightersControl(); }

void kxStageGimmickChandelier::EnterDemo(zokxString) {
  chandelier_.Change(kStart);
  switch_.FadeOut(kSwitchFadeOutTicks);
  kxStageGimmickManager::BeginDirection(chandelier_.GetPlayer());
  NotifyCutInBegin();
  ShowNotice();
}

void kxStageGimmickChandelier::EnterActive(zokxString) {
  chandelier_.Change(kSwing, kSwingBlendTicks);
  EnableFightersControl();
  NotifyCutInEnd();
  danger_.Show();
  banner_ = nullptr;
  bannerIndex_ = 0;
  HideNotice();
}

void kxStageGimmickChandelier::EnterAction(zokxString) {
  chandelier_.Change(kFall);
  danger_.FadeOut(kDangerFadeOutTicks);
  strike_.SetEnabled(1);
}

int32_t kxStageGimmickChandelier::UpdateStandby(int32_t) {
  ProcessTrigger();
  return 0;
}

int32_t kxStageGimmickChandelier::UpdateDemoWait(int32_t) {
  if (states_.GetFrameCount() >= TicksToFrames(kDemoWaitTicks)) ChangeState(states_, "ACTIVE_DEMO", 0);
  return 0;
}

int32_t kxStageGimmickChandelier::UpdateDemo(int32_t) {
  if (chandelier_.GetIndex() == kStart && chandelier_.PassesTick(kStartSoundTick))
    kxStageGimmickSound::PlaySe(kSeStart);
  if (chandelier_.GetPlayer() == nullptr || chandelier_.IsEnd()) {
    kxStageGimmickManager::EndDirection();
    ChangeState(states_, "ACTIVE", 0);
  }
  return 0;
}

int32_t kxStageGimmickChandelier::UpdateActive(int32_t) {
  if (states_.GetFrameCount() < TicksToFrames(kBannerDelayTicks)) return 0;
  StepBanners();
  if (bannerIndex_ < 0) ChangeState(states_, "ACTION", 0);
  return 0;
}

int32_t kxStageGimmickChandelier::UpdateAction(int32_t) {
  strike_.ApplyDamage(*this, nullptr);
  if (chandelier_.PassesTick(kLandingTick)) {
    zokxVector3 at = chandelier_.position;
    if (const zokxModel* model = FindModelInAnm(chandelier_.GetPlayer(), kModelName, 0))
      if (model->node != nullptr) at = model->node->GetWorldMatrix().GetTranslation();
    kxStageGimmickSound::PlaySeAt(kSeLanding, at);
    strike_.SetEnabled(0);
  }
  if (chandelier_.GetPlayer() == nullptr || chandelier_.IsEnd()) {
    StopParticles();
    ChangeState(states_, "END", 0);
  }
  return 0;
}
