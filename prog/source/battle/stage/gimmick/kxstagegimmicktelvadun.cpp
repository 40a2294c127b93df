#include "battle/stage/gimmick/kxstagegimmicktelvadun.h"

#include <cstdio>

#include "animation/zokxanm.h"
#include "battle/kxbattledirectionmanager.h"
#include "battle/player/damage/kxdamageinfo.h"
#include "battle/player/kxplayer.h"
#include "battle/duelmanager/kxduelmanager.h"
#include "cmn/kxgame.h"
#include "effects/zokxparticlerootmanager.h"
#include "system/stage/effect/kxstageeffectmanager.h"
#include "system/stage/gimmick/kxstagegimmickmanager.h"
#include "system/stage/gimmick/kxstagegimmicksound.h"
#include "zokxrandom.h"

namespace {

// The stage file's names.
constexpr const char* kReelName = "sd05b_gim_flying_reel00";
constexpr const char* kCutInName = "sd05b_gim_cut_in00";
constexpr const char* kHookNode = "w5jex01t0 hook trall";
constexpr const char* kDangerName = "sd05b_gimmick_danger00";
constexpr const char* kSwitchName = "sd05b_gimmick_area00";
constexpr const char* kSwitchNode = "gim_switch";
constexpr const char* kBystanderNames[2][2] = {{"sd05b_gim_kax_nut00", "sd05b_gim_kax_ride00"},
                                               {"sd05b_gim_wov_nut00", "sd05b_gim_wov_ride00"}};
// Ticks after which a bystander that rides is done.
constexpr int32_t kBystanderDoneTicks[2] = {158, 190};
// An entrance that has not ended by then rides anyway.
constexpr int32_t kEntranceTicks = 450;
constexpr float kSwitchScale = 7.0f;

// The hook: its box, and how far ahead of the hook it stands.
constexpr float kHookHalf = 65.0f;
constexpr float kHookLead = 60.0f;
constexpr float kMinimumSpeed = 1.0f / 8388608.0f;  // 2^-23
constexpr int32_t kFlyTicks = 120;
constexpr int32_t kStrikeSoundTick = 1;
constexpr int32_t kStrikeOnTick = 20;
constexpr int32_t kCameraTicks = 30;
// A cast is over after this many ticks idle, or since its strike began.
constexpr int32_t kIdleCastTicks = 60;
constexpr int32_t kStrikeCastTicks = 750;
// The cut-in's sounds {tick, gimmick sound}.
constexpr int32_t kCutInSounds[2][2] = {{5, 24}, {25, 24}};

// The spot's capsules: nine of radius 150 from 200 above to 200 below,
// the first on the spot, each next one 200 further towards -x.
constexpr int32_t kCapsuleCount = 9;
constexpr float kCapsuleRadius = 150.0f;
constexpr float kCapsuleHalfHeight = 200.0f;
constexpr float kCapsuleSpacing = 200.0f;

// Fade durations (ticks).
constexpr int32_t kSwitchFadeIn = 30;
constexpr int32_t kSwitchFadeOut = 10;
constexpr int32_t kSpotFadeOut = 30;
constexpr int32_t kBootWaitTicks = 20;

constexpr int32_t kHitEffectId = 15;

// Sounds and voices.
constexpr int32_t kSeStrike = 25;
constexpr int32_t kSeCaught = 26;
constexpr int32_t kVoiceBoot = 37;
constexpr int32_t kVoiceCue1 = 38;
constexpr int32_t kVoiceCue2 = 39;
constexpr int32_t kVoiceCue3a = 40;
constexpr int32_t kVoiceCue3b = 41;
constexpr int32_t kVoiceCaught = 42;

bool Passed(int32_t frames, int32_t ticks) { return frames >= kxStageGimmick::TicksToFrames(ticks); }

// Turned 270 degrees about z, then moved.
zokxMatrix44 ReelRotation() {
  zokxMatrix44 m;
  m.m[0][0] = 0.0f, m.m[0][1] = 1.0f;
  m.m[1][0] = -1.0f, m.m[1][1] = 0.0f;
  return m;
}

// The boot states' voice, switch fades and wait.
constexpr kxStageGimmickBooted::BootLook kTelvaDunBootLook = {kVoiceBoot, 1, kSwitchFadeIn, kSwitchFadeOut,
                                                              kBootWaitTicks};

}  // namespace

bool kxStageGimmickTelvaDun::Bystander::IsDone() const { return state == 1 && Passed(frames, doneTicks); }

kxStageGimmickTelvaDun::kxStageGimmickTelvaDun(kxGameObjectContainerInterface& container)
    : kxStageGimmickBooted(container, kTelvaDunBootLook) {
  SetBannerCount(kBannerCount);
}

kxStageGimmickTelvaDun::~kxStageGimmickTelvaDun() = default;

void kxStageGimmickTelvaDun::Setup(const kxStageGimmickSetup& /*setup*/) {
  char name[24];
  for (int32_t i = 0; i < kSpotCount; ++i) {
    std::snprintf(name, sizeof name, "gim_danger%02d", i);
    spots_[i].position = ReadSpecNode(kFile, name);
    spots_[i].position.z = 0.0f;
    spots_[i].area.Load(kFile, kDangerName);
    spots_[i].area.SetPosition(spots_[i].position);
  }
  switchPosition_ = ReadSpecNode(kFile, kSwitchNode);
  switch_.Load(kFile, kSwitchName);
  switch_.SetPosition(switchPosition_);
  switch_.anm.scale.Set(kSwitchScale, kSwitchScale, kSwitchScale);
  for (int32_t b = 0; b < 2; ++b) {
    bystanders_[b].anm.Setup(kFile, kBystanderNames[b], 2);
    bystanders_[b].doneTicks = kBystanderDoneTicks[b];
  }
  reel_.Setup(kFile, &kReelName, 1);
  reel_.rotation = ReelRotation();
  cutIn_.Setup(kFile, &kCutInName, 1);
  cues_.SetOwner(this, &ShowCueNotice);
  RegisterStates();
  ResetAll();
  ChangeState(states_, "BootReady", 1);
  strike_.Create(this, zokxVector3(kHookHalf, kHookHalf, kHookHalf), hook_);
}

void kxStageGimmickTelvaDun::RegisterStates() {
  using T = kxStageGimmickTelvaDun;
  states_.AddState("Ready", this, nullptr, nullptr);
  states_.AddState("BootReady", this, nullptr, nullptr);
  states_.AddState("NoBoot", this, &T::EnterNoBoot, nullptr);
  states_.AddState("BootWait", this, &T::EnterBootWait, &T::LeaveBootWait);
  states_.AddState("FirstBoot", this, &T::EnterFirstBoot, &T::LeaveFirstBootNotified);
  states_.AddState("Notice", this, &T::EnterNotice, nullptr);
  states_.AddState("Gimmick", this, &T::EnterGimmick, nullptr);
  states_.AddStateEvent("Ready", "Update", this, &T::UpdateReady);
  states_.AddStateEvent("BootReady", "Update", this, &T::UpdateBootReady);
  states_.AddStateEvent("NoBoot", "Update", this, &T::UpdateNoBoot);
  states_.AddStateEvent("BootWait", "Update", this, &T::UpdateBootWait);
  states_.AddStateEvent("FirstBoot", "Update", this, &T::UpdateFirstBoot);
  states_.AddStateEvent("Notice", "Update", this, &T::UpdateNotice);
  states_.AddStateEvent("Gimmick", "Update", this, &T::UpdateGimmick);
}

void kxStageGimmickTelvaDun::ResetAll() {
  SetReelState(kReelIdle);
  target_.Set(0.0f, 0.0f, 0.0f);
  hook_ = target_;
  hookVelocity_.Set(0.0f, 0.0f, 0.0f);
  cameraFrames_ = 0;
  cameraRunning_ = 0;
  cues_.Clear();
  for (Bystander& b : bystanders_) {
    b.state = 0;
    b.frames = 0;
    b.anm.Change(0);
  }
  for (Spot& s : spots_) {
    s.area.Hide();
    s.area.ClearCapsules();
    s.area.fade.Reset();
  }
  switch_.Show();
  switch_.HoldOpacity(0.0f);
  strike_.Clear();
  kxStageGimmickManager::EndDirection();
}

void kxStageGimmickTelvaDun::OnRoundBegin() {
  ResetAll();
  ChangeState(states_, "BootReady", 1);
}

void kxStageGimmickTelvaDun::OnRoundEnd() {
  if (!states_.IsState("BootReady")) {
    OnRoundBegin();
    strike_.SetEnabled(0);
  }
  kxStageGimmick::OnRoundEnd();
  HideBanners();
}

void kxStageGimmickTelvaDun::StopReelParticles() {
  zokxParticleRootManager* roots = zokxParticleRootManager::GetInstance();
  for (const kxStageGimmickAnm* anm : {&reel_, &cutIn_}) {
    const zokxAnm* player = anm->GetPlayer();
    if (roots != nullptr && player != nullptr && player->particleHandle >= 0) roots->KillRoot(player->particleHandle);
  }
}

void kxStageGimmickTelvaDun::Update() {
  if (!MayActOutsideLock() || kxBattleDirectionManager::IsDirectionKind(1, -1)) {
    HideBanners();
    StopReelParticles();
    return;
  }
  states_.Update();
  states_.SendEvent("Update", 0);
  // The box rides ahead of the hook along its flight.
  const float speed = hookVelocity_.Length();
  zokxVector3 centre = hook_;
  if (speed > kMinimumSpeed) {
    const float k = kHookLead / speed;
    centre.Set(hook_.x + hookVelocity_.x * k, hook_.y + hookVelocity_.y * k, hook_.z + hookVelocity_.z * k);
  }
  strike_.Place(centre);
  for (Spot& s : spots_) {
    s.area.Step();
    s.area.Update();
  }
  if (reelState_ >= kReelFlying && strike_.HasContacts()) {
    zokxVector3 direction(1.0f, 0.0f, 0.0f);
    if (speed > kMinimumSpeed) direction.Set(hookVelocity_.x / speed, hookVelocity_.y / speed, hookVelocity_.z / speed);
    strike_.ApplyDamage(*this, &direction);
  }
  strike_.Clear();
}

void kxStageGimmickTelvaDun::Draw() {
  if (!MayAct() || kxBattleDirectionManager::IsDirectionKind(1, -1)) return;
  for (Spot& s : spots_) s.area.Draw();
  const kxDuelManager* duel = kxGame::Get().owned.duelManager;
  if (duel != nullptr && duel->GetDuelParam().stageGimmicks != 0) switch_.Draw();
  if (reelState_ == kReelCutIn) cutIn_.Draw();
  if (reelState_ == kReelStrike || reelState_ == kReelDone) reel_.Draw();
  for (Bystander& b : bystanders_)
    if (!b.IsDone()) b.anm.Draw();
}

void kxStageGimmickTelvaDun::OnHitApplied(const kxDamageInfo& hit, kxPlayer* defender) {
  if (IsBattleInPlay()) {
    PlayEffectAt(kHitEffectId, hit.hitPosition);
    kxStageGimmickSound::PlaySe(kSeCaught);
    ShowBanner(3);
    kxStageGimmickSound::StopAllVoices();
    kxStageGimmickSound::PlayVoice(kVoiceCaught);
    StartSlowMotion();
    if (cameraRunning_ == 0 && IsAlongView(hit.attackDirection)) {
      cameraRunning_ = 1;
      cameraFrames_ = TicksToFrames(kCameraTicks);
      kxStageGimmickManager::BeginDirection(reel_.GetPlayer());
    }
  }
  kxStageGimmick::OnHitApplied(hit, defender);
}

int32_t kxStageGimmickTelvaDun::HasDanger() const {
  return states_.IsState("Notice") || states_.IsState("Gimmick") ? 1 : 0;
}

int32_t kxStageGimmickTelvaDun::IsInDanger(const zokxVector3& position) const {
  return spots_[spot_].area.Contains(position) ? 1 : 0;
}

// ---- the reel

void kxStageGimmickTelvaDun::SetReelState(int32_t state) {
  // The strike's count goes on into its end: the next cast waits from the
  // strike's start.
  if (state != kReelDone) reelFrames_ = 0;
  reelState_ = state;
  switch (state) {
    case kReelCutIn: cutIn_.Change(0); break;
    case kReelStrike: reel_.Change(0); break;
    case kReelDone: break;
    default:
      reel_.Park();
      cutIn_.Park();
      break;
  }
}

void kxStageGimmickTelvaDun::StepReel() {
  ++reelFrames_;
  switch (reelState_) {
    case kReelCutIn:
      cutIn_.Update();
      for (const auto& row : kCutInSounds)
        if (cutIn_.PassesTick(row[0])) kxStageGimmickSound::PlaySe(row[1]);
      break;
    case kReelFlying:
      if (Passed(reelFrames_, kFlyTicks)) SetReelState(kReelStrike);
      break;
    case kReelStrike:
      if (reel_.PassesTick(kStrikeSoundTick)) kxStageGimmickSound::PlaySeAt(kSeStrike, hook_);
      if (cameraRunning_ != 0 && cameraFrames_ > 0 && --cameraFrames_ == 0) kxStageGimmickManager::EndDirection();
      if (reel_.GetTick() >= static_cast<float>(kStrikeOnTick)) strike_.SetEnabled(1);
      if (reel_.IsEnd()) {
        cameraRunning_ = 0;
        SetReelState(kReelDone);
        kxStageGimmickManager::EndDirection();
        strike_.SetEnabled(0);
      }
      break;
    default: break;
  }
  const zokxVector3 previous = hook_;
  reel_.position = target_;
  reel_.Update();
  if (!reel_.GetNodePosition(kHookNode, &hook_)) hook_ = target_;
  hookVelocity_.Set(hook_.x - previous.x, hook_.y - previous.y, hook_.z - previous.z);
}

bool kxStageGimmickTelvaDun::IsCastFinished() const {
  return (reelState_ == kReelIdle && reelFrames_ > TicksToFrames(kIdleCastTicks)) ||
         (reelState_ == kReelDone && reelFrames_ > TicksToFrames(kStrikeCastTicks));
}

// ---- bystanders, cues, spot and switch

void kxStageGimmickTelvaDun::StepBystanders() {
  for (Bystander& b : bystanders_) {
    if (b.IsDone()) continue;
    ++b.frames;
    b.anm.Update();
    if (b.state == 0 && (b.anm.IsEnd() || Passed(b.frames, kEntranceTicks))) {
      b.state = 1;
      b.frames = 0;
      b.anm.Change(1);
    }
  }
}

void kxStageGimmickTelvaDun::ShowCueNotice(void* self, int32_t notice) {
  auto* gimmick = static_cast<kxStageGimmickTelvaDun*>(self);
  switch (notice) {
    case 0:
      gimmick->ShowBanner(0);
      kxStageGimmickSound::PlayVoice(kVoiceCue1);
      break;
    case 1:
      gimmick->ShowBanner(1);
      kxStageGimmickSound::PlayVoice(kVoiceCue2);
      break;
    case 2:
      gimmick->ShowBanner(2);
      kxStageGimmickSound::PlayVoice(kVoiceCue3a);
      kxStageGimmickSound::PlayVoice(kVoiceCue3b);
      break;
    default: break;
  }
}

void kxStageGimmickTelvaDun::ChooseSpot() {
  const kxPlayer* a = kxGame::GetDuelPlayer(0);
  const kxPlayer* b = kxGame::GetDuelPlayer(1);
  if (a != nullptr && b != nullptr) {
    zokxVector3 pa, pb;
    a->GetPosition(&pa);
    b->GetPosition(&pb);
    const zokxVector3 mid((pa.x + pb.x) * 0.5f, (pa.y + pb.y) * 0.5f, (pa.z + pb.z) * 0.5f);
    float best = 0.0f;
    for (int32_t i = 0; i < kSpotCount; ++i) {
      const zokxVector3& s = spots_[i].position;
      const float d = (s.x - mid.x) * (s.x - mid.x) + (s.y - mid.y) * (s.y - mid.y) + (s.z - mid.z) * (s.z - mid.z);
      if (i == 0 || d < best) {
        best = d;
        spot_ = i;
      }
    }
  } else {
    spot_ = static_cast<int32_t>(static_cast<uint32_t>(zokxRandom()) % kSpotCount);
  }
  kxStageGimmickDangerArea& area = spots_[spot_].area;
  const zokxVector3& s = spots_[spot_].position;
  area.ClearCapsules();
  area.Show();
  for (int32_t i = 0; i < kCapsuleCount; ++i) {
    kxStageGimmickDangerArea::Capsule c;
    const float x = s.x - kCapsuleSpacing * static_cast<float>(i);
    c.start.Set(x, s.y, s.z + kCapsuleHalfHeight);
    c.end.Set(x, s.y, s.z - kCapsuleHalfHeight);
    c.radius = kCapsuleRadius;
    area.AddCapsule(c);
  }
}

// ---- states

void kxStageGimmickTelvaDun::EnterFirstBoot(zokxString) {
  SetReelState(kReelCutIn);
  kxStageGimmickManager::BeginDirection(cutIn_.GetPlayer());
  ShowNotice();
  NotifyCutInBegin();
}

void kxStageGimmickTelvaDun::EnterGimmick(zokxString) {
  ChooseSpot();
  // The first cue shows banner 0 and plays voice 38.
  target_ = spots_[spot_].position;
  SetReelState(kReelFlying);
  cues_.Start();
  ClearHitCounts();
}

void kxStageGimmickTelvaDun::EnterNotice(zokxString) { cues_.Start(); }

int32_t kxStageGimmickTelvaDun::UpdateBootReady(int32_t) {
  UpdateSwitch();
  StepBystanders();
  if (bystanders_[0].IsDone() && bystanders_[1].IsDone()) ChangeState(states_, "NoBoot", 0);
  return 0;
}

int32_t kxStageGimmickTelvaDun::UpdateNoBoot(int32_t) {
  UpdateSwitch();
  ProcessTrigger();
  return 0;
}

int32_t kxStageGimmickTelvaDun::UpdateBootWait(int32_t) {
  StepReel();
  StepBystanders();
  UpdateSwitch();
  if (Passed(states_.GetFrameCount(), kBootWaitTicks)) ChangeState(states_, "FirstBoot", 0);
  return 0;
}

int32_t kxStageGimmickTelvaDun::UpdateFirstBoot(int32_t) {
  StepReel();
  StepBystanders();
  UpdateSwitch();
  if (IsCutInOver(cutIn_)) EndFirstBoot();
  return 0;
}

int32_t kxStageGimmickTelvaDun::UpdateGimmick(int32_t) {
  cues_.Step();
  StepReel();
  StepBystanders();
  if (reelState_ == kReelDone) {
    spots_[spot_].area.FadeOut(kSpotFadeOut);
    spots_[spot_].area.ClearCapsules();
    ChangeState(states_, "Ready", 0);
  }
  return 0;
}

int32_t kxStageGimmickTelvaDun::UpdateReady(int32_t) {
  StepReel();
  if (IsCastFinished()) ChangeState(states_, "Gimmick", 0);
  return 0;
}

int32_t kxStageGimmickTelvaDun::UpdateNotice(int32_t) {
  cues_.Step();
  StepReel();
  StepBystanders();
  if (cues_.IsDone()) ChangeState(states_, "Gimmick", 0);
  return 0;
}
