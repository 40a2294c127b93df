#include "battle/stage/gimmick/kxstagegimmickormavelt.h"

#include "animation/zokxanm.h"
#include "battle/duelmanager/kxduelmanager.h"
#include "battle/kxbattledirectionmanager.h"
#include "battle/player/damage/kxdamageinfo.h"
#include "cmn/kxgame.h"
#include "effects/zokxeffectmanager.h"
#include "effects/zokxparticlerootmanager.h"
#include "system/stage/effect/kxstageeffectmanager.h"
#include "system/stage/gimmick/kxstagegimmickmanager.h"
#include "system/stage/gimmick/kxstagegimmicksound.h"

namespace {

// The stage file's names.
constexpr const char* kOrmaThrowName = "gim_sa03e_throwknife_atk00";
constexpr const char* kOrmaCutInName = "gim_sa03e_cut_in00";
constexpr const char* kOrmaDangerName = "sa03e_gimmick_danger00";
constexpr const char* kOrmaSwitchName = "sa03e_gimmick_area00";
constexpr const char* kOrmaSwitchNode = "gim_switch";
constexpr float kOrmaSwitchScale = 7.0f;

// The knife's box and how far ahead of the knife it rides.
constexpr float kOrmaKnifeHalf = 65.0f;
constexpr float kOrmaKnifeLead = 60.0f;
constexpr float kOrmaMinimumSquare = 1.0f / 8388608.0f;  // 2^-23

// Ticks of 1/30 s.
constexpr int32_t kOrmaBootWaitTicks = 20;
constexpr int32_t kOrmaWaitTicks = 120;
constexpr int32_t kOrmaShortDirectionTicks = 30;
constexpr int32_t kOrmaSwitchFadeIn = 30;
constexpr int32_t kOrmaSwitchFadeOut = 10;
constexpr int32_t kOrmaLaneFadeOut = 30;

// The lane: nine capsules of radius 150 from 200 above to 200 below, the
// first on the lane's position, each next one 200 further towards -x.
constexpr int32_t kOrmaLaneCapsules = 9;
constexpr float kOrmaLaneRadius = 150.0f;
constexpr float kOrmaLaneHalfHeight = 200.0f;
constexpr float kOrmaLaneSpacing = 200.0f;

constexpr int32_t kOrmaHitEffect = 15;
constexpr int32_t kOrmaSeCaught = 26;
constexpr int32_t kOrmaVoiceNotice = 70;

// The boot states' voice, switch fades and wait.
constexpr kxStageGimmickBooted::BootLook kOrmaVeltBootLook = {-1, 0, kOrmaSwitchFadeIn, kOrmaSwitchFadeOut,
                                                              kOrmaBootWaitTicks};

}  // namespace

kxStageGimmickOrmaVelt::kxStageGimmickOrmaVelt(kxGameObjectContainerInterface& container)
    : kxStageGimmickBooted(container, kOrmaVeltBootLook) {
  SetBannerCount(kBannerCount);
  strike_.contacts.reserve(2);
  kxStageGimmickManager::EndDirection();
}

kxStageGimmickOrmaVelt::~kxStageGimmickOrmaVelt() = default;

void kxStageGimmickOrmaVelt::Setup(const kxStageGimmickSetup& setup) {
  lane_.Load(kFile, kOrmaDangerName);
  lane_.Hide();
  lane_.SetPosition(lanePosition_);
  switchPosition_ = ReadSpecNode(kFile, kOrmaSwitchNode);
  switchPosition_.z = 0.0f;
  switch_.Load(kFile, kOrmaSwitchName);
  switch_.SetPosition(switchPosition_);
  switch_.Update();
  switch_.HoldOpacity(1.0f);
  switch_.anm.scale.Set(kOrmaSwitchScale, kOrmaSwitchScale, kOrmaSwitchScale);
  switch_.FadeOut(1);
  throw_.Setup(kFile, &kOrmaThrowName, 1);
  throw_.StopEffects();
  cutIn_.Setup(kFile, &kOrmaCutInName, 1);
  notices_.Clear();
  notices_.SetOwner(this, &ShowCountdownNotice);
  ResetThrower();
  RegisterStates();
  ChangeState(states_, "BootReady", 0);
  strike_.Create(this, zokxVector3(kOrmaKnifeHalf, kOrmaKnifeHalf, kOrmaKnifeHalf), setup.position);
}

void kxStageGimmickOrmaVelt::RegisterStates() {
  using T = kxStageGimmickOrmaVelt;
  states_.AddState("BootReady", this, nullptr, nullptr);
  states_.AddState("NoBoot", this, &T::EnterNoBoot, nullptr);
  states_.AddState("BootWait", this, &T::EnterBootWait, &T::LeaveBootWait);
  states_.AddState("FirstBoot", this, &T::EnterFirstBoot, &T::LeaveFirstBootShown);
  states_.AddState("Gimmick", this, &T::EnterGimmick, nullptr);
  states_.AddState("Ready", this, nullptr, nullptr);
  states_.AddStateEvent("BootReady", "Update", this, &T::UpdateBootReady);
  states_.AddStateEvent("NoBoot", "Update", this, &T::UpdateNoBoot);
  states_.AddStateEvent("BootWait", "Update", this, &T::UpdateBootWait);
  states_.AddStateEvent("FirstBoot", "Update", this, &T::UpdateFirstBoot);
  states_.AddStateEvent("Gimmick", "Update", this, &T::UpdateGimmick);
  states_.AddStateEvent("Ready", "Update", this, &T::UpdateReady);
}

void kxStageGimmickOrmaVelt::ShowCountdownNotice(void* self, int32_t notice) {
  auto* gimmick = static_cast<kxStageGimmickOrmaVelt*>(self);
  gimmick->ShowBanner(notice);
  if (notice == 0) kxStageGimmickSound::PlayVoice(kOrmaVoiceNotice);
}

// ---- the thrower

void kxStageGimmickOrmaVelt::ResetThrower() {
  point_.Set(0.0f, 0.0f, 0.0f);
  previousPoint_ = point_;
  movement_ = point_;
  step_ = kIdle;
  stepFrames_ = 0;
  shortDirection_ = 0;
  shortDirectionFrames_ = 0;
  throw_.Park();
  throw_.Update();
  cutIn_.Park();
}

void kxStageGimmickOrmaVelt::StartCutIn() {
  stepFrames_ = 0;
  step_ = kCutIn;
  cutIn_.Change(0);
  cutIn_.RestartEffects();
  kxStageGimmickManager::BeginDirection(cutIn_.GetPlayer());
}

void kxStageGimmickOrmaVelt::StartAttack() {
  stepFrames_ = 0;
  step_ = kWaiting;
  throw_.Change(0);
  shortDirection_ = 0;
  shortDirectionFrames_ = 0;
  cutIn_.StopEffects();
  cutIn_.Park();
}

void kxStageGimmickOrmaVelt::StartShortDirection() {
  if (shortDirection_ != 0) return;
  shortDirection_ = 1;
  shortDirectionFrames_ = TicksToFrames(kOrmaShortDirectionTicks);
  kxStageGimmickManager::BeginDirection(throw_.GetPlayer());
}

void kxStageGimmickOrmaVelt::StepThrower() {
  if (effectsHidden_ == 0) SwapThrowerEffects(0);
  ++stepFrames_;
  switch (step_) {
    case kCutIn: cutIn_.Update(); break;
    case kWaiting:
      if (kxStageGimmickBooted::IsPastTicks(stepFrames_, kOrmaWaitTicks)) {
        step_ = kThrowing;
        stepFrames_ = 0;
        strike_.SetEnabled(1);
      }
      // The knife is not tracked while the thrower waits.
      return;
    case kThrowing:
      throw_.SetSpeed(1.0f);
      throw_.Update();
      if (shortDirection_ != 0 && --shortDirectionFrames_ <= 0) kxStageGimmickManager::EndDirection();
      if (throw_.GetPlayer() == nullptr || throw_.IsEnd()) {
        shortDirection_ = 0;
        step_ = kThrown;
        kxStageGimmickManager::EndDirection();
        strike_.SetEnabled(0);
      }
      break;
    default: break;
  }
  TrackKnife();
}

void kxStageGimmickOrmaVelt::TrackKnife() {
  previousPoint_ = point_;
  // Without the coordinate the knife stays where it was.
  throw_.GetNodePosition(kKnifeNode, &point_);
  movement_.Set(point_.x - previousPoint_.x, point_.y - previousPoint_.y, point_.z - previousPoint_.z);
}

void kxStageGimmickOrmaVelt::SwapThrowerEffects(int32_t rootHidden) {
  if (const zokxAnm* player = throw_.GetPlayer()) {
    if (player->particleHandle >= 0)
      if (zokxParticleRootManager* roots = zokxParticleRootManager::GetInstance())
        roots->SetRootHidden(player->particleHandle, rootHidden);
    if (player->effectHandle >= 0)
      if (zokxEffectManager* effects = zokxEffectManager::GetInstance())
        effects->SetHidden(player->effectHandle, rootHidden == 0);
  }
  effectsHidden_ = rootHidden == 0 ? 1 : 0;
}

// ---- the gimmick

void kxStageGimmickOrmaVelt::Update() {
  if (!MayActOutsideLock() || kxBattleDirectionManager::IsDirectionKind(1, -1)) {
    HideBanners();
    if (effectsHidden_ != 0) SwapThrowerEffects(1);
    return;
  }
  states_.Update();
  states_.SendEvent("Update", 0);
  const float square = movement_.x * movement_.x + movement_.y * movement_.y + movement_.z * movement_.z;
  const float length = square > kOrmaMinimumSquare ? movement_.Length() : 0.0f;
  zokxVector3 direction(1.0f, 0.0f, 0.0f);
  if (length > 0.0f) direction.Set(movement_.x / length, movement_.y / length, movement_.z / length);
  zokxVector3 centre = point_;
  if (length > 0.0f)
    centre.Set(point_.x + direction.x * kOrmaKnifeLead, point_.y + direction.y * kOrmaKnifeLead,
               point_.z + direction.z * kOrmaKnifeLead);
  strike_.Place(centre);
  lane_.Step();
  lane_.Update();
  if (strike_.HasContacts()) strike_.ApplyDamage(*this, &direction);
  strike_.Clear();
}

void kxStageGimmickOrmaVelt::Draw() {
  if (!MayAct() || kxBattleDirectionManager::IsDirectionKind(1, -1)) return;
  lane_.Draw();
  const kxDuelManager* duel = kxGame::Get().owned.duelManager;
  if (duel != nullptr && duel->GetDuelParam().stageGimmicks != 0) switch_.Draw();
  if (step_ == kCutIn) cutIn_.Draw();
  if (step_ == kThrowing || step_ == kThrown) throw_.Draw();
}

void kxStageGimmickOrmaVelt::ResetForNextRound() {
  ResetThrower();
  lane_.Hide();
  lane_.ClearCapsules();
  switch_.Show();
  switch_.HoldOpacity(0.0f);
  ChangeState(states_, "BootReady", 0);
  strike_.Clear();
  kxStageGimmickManager::EndDirection();
}

void kxStageGimmickOrmaVelt::OnRoundBegin() { ResetForNextRound(); }

void kxStageGimmickOrmaVelt::OnRoundEnd() {
  if (!states_.IsState("BootReady")) {
    ResetForNextRound();
    strike_.SetEnabled(0);
  }
  kxStageGimmick::OnRoundEnd();
  HideBanners();
}

void kxStageGimmickOrmaVelt::OnHitApplied(const kxDamageInfo& hit, kxPlayer* defender) {
  if (IsBattleInPlay()) {
    PlayEffectAt(kOrmaHitEffect, hit.hitPosition);
    kxStageGimmickSound::PlaySe(kOrmaSeCaught);
    ShowBanner(3);
    kxStageGimmickSound::StopAllVoices();
    StartSlowMotion();
    if (IsAlongView(hit.attackDirection)) StartShortDirection();
  }
  kxStageGimmick::OnHitApplied(hit, defender);
}

int32_t kxStageGimmickOrmaVelt::HasDanger() const { return states_.IsState("Gimmick") ? 1 : 0; }

int32_t kxStageGimmickOrmaVelt::IsInDanger(const zokxVector3& position) const {
  return lane_.Contains(position) ? 1 : 0;
}

// ---- states

void kxStageGimmickOrmaVelt::EnterFirstBoot(zokxString) {
  StartCutIn();
  ShowNotice();
  HideFighters();
}

void kxStageGimmickOrmaVelt::EnterGimmick(zokxString) {
  lane_.ClearCapsules();
  lane_.Show();
  for (int32_t i = 0; i < kOrmaLaneCapsules; ++i) {
    kxStageGimmickDangerArea::Capsule c;
    const float x = lanePosition_.x - kOrmaLaneSpacing * static_cast<float>(i);
    c.start.Set(x, lanePosition_.y, kOrmaLaneHalfHeight);
    c.end.Set(x, lanePosition_.y, -kOrmaLaneHalfHeight);
    c.radius = kOrmaLaneRadius;
    lane_.AddCapsule(c);
  }
  ShowBanner(0);
  StartAttack();
  notices_.Start();
  ClearHitCounts();
}

int32_t kxStageGimmickOrmaVelt::UpdateBootReady(int32_t) {
  UpdateSwitch();
  ChangeState(states_, "NoBoot", 0);
  return 0;
}

int32_t kxStageGimmickOrmaVelt::UpdateNoBoot(int32_t) {
  UpdateSwitch();
  ProcessTrigger();
  return 0;
}

int32_t kxStageGimmickOrmaVelt::UpdateBootWait(int32_t) {
  StepThrower();
  if (IsBootWaitOver()) ChangeState(states_, "FirstBoot", 0);
  UpdateSwitch();
  return 0;
}

int32_t kxStageGimmickOrmaVelt::UpdateFirstBoot(int32_t) {
  StepThrower();
  UpdateSwitch();
  if (IsCutInOver(cutIn_)) EndFirstBoot();
  return 0;
}

int32_t kxStageGimmickOrmaVelt::UpdateGimmick(int32_t) {
  notices_.Step();
  StepThrower();
  if (step_ == kThrown) {
    lane_.FadeOut(kOrmaLaneFadeOut);
    lane_.ClearCapsules();
    ChangeState(states_, "Ready", 0);
  }
  return 0;
}

int32_t kxStageGimmickOrmaVelt::UpdateReady(int32_t) {
  StepThrower();
  return 0;
}
