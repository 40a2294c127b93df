#include "battle/stage/gimmick/kxstagegimmickhealwall.h"

#include <cstdio>

#include "animation/zokxanm.h"
#include "battle/duelmanager/kxduelmanager.h"
#include "battle/player/kxplayer.h"
#include "cmn/kxgame.h"
#include "cmn/kxgameutil.h"
#include "effects/zokxparticlerootmanager.h"
#include "savedata/kxsaveachievement.h"
#include "sound/kxsndsys.h"
#include "system/stage/effect/kxstageeffectmanager.h"
#include "system/stage/gimmick/kxstagegimmickmanager.h"
#include "system/stage/gimmick/kxstagegimmicksound.h"
#include "zokxrandom.h"

namespace kxhealwall {
namespace {

constexpr const char* kSpotAreaName = "sd07a_gim_heal_area00";
constexpr const char* kHwSwitchName = "sd07a_gimmick_area00";
constexpr const char* kHwSwitchNode = "gim_switch";
constexpr const char* kHwCutInName = "sd07a_gim_cut_in00";
constexpr const char* kWallName = "sd07a_gim_heal_wall00";
constexpr const char* kShineNames[2] = {"sd07a_gim_shine_wall00", "sd07a_gim_shine_wall01"};
constexpr const char* kBystanderNodes[2] = {"gim_fam1_pos", "gim_fam2_pos"};
constexpr const char* kHwBystanderNames[2][3] = {
    {"sd05b_gim_fam1_nut00", "sd05b_gim_fam1_dwn00", "sd05b_gim_fam1_kno00"},
    {"sd05b_gim_fam2_nut00", "sd05b_gim_fam2_dwn00", "sd05b_gim_fam2_kno00"}};
enum BystanderPose : int32_t { kPoseNut = 0, kPoseDown = 1, kPoseKnocked = 2 };

constexpr float kHwSwitchScale = 7.0f;
// The spots' blink step per second.
constexpr float kSpotBlinkStep = 4.5f;
// The reference space the spots are tested on screen in.
constexpr float kReferenceWidth = 1280.0f;
constexpr float kReferenceHeight = 720.0f;
constexpr float kArmLifeRatio = 0.5f;

constexpr int32_t kRiseTicks = 100;
constexpr int32_t kActiveTicks = 300;
constexpr int32_t kIdleFinishTicks = 60;
constexpr int32_t kExpiredFinishTicks = 180;
constexpr int32_t kHwBootWaitTicks = 20;
constexpr int32_t kHwSwitchFadeIn = 30;
constexpr int32_t kHwSwitchFadeOut = 10;
constexpr int32_t kHwSpotFadeOut = 30;
constexpr int32_t kHwCueTicks = 45;
constexpr int32_t kHwCueReadyTicks = 30;

constexpr int32_t kTakenEffectId = 159;
constexpr int32_t kTakenSoundId = 16;
constexpr int32_t kSeTaken = 34;
constexpr int32_t kHwSeCue = 43;
constexpr int32_t kHwVoiceBoot = 58;
constexpr int32_t kVoiceCue[3] = {59, 60, 61};
constexpr int32_t kTakenBanner = 3;

// The boot states' voice, switch fades and wait.
constexpr kxStageGimmickBooted::BootLook kHealWallBootLook = {kHwVoiceBoot, 1, kHwSwitchFadeIn, kHwSwitchFadeOut,
                                                              kHwBootWaitTicks};

float FloorDistanceSquared(const zokxVector3& a, const zokxVector3& b) {
  const float dx = a.x - b.x, dy = a.y - b.y;
  return dx * dx + dy * dy;
}

}  // namespace
}  // namespace kxhealwall

using namespace kxhealwall;

kxStageGimmickHealWall::kxStageGimmickHealWall(kxGameObjectContainerInterface& container)
    : kxStageGimmickBooted(container, kHealWallBootLook) {
  SetBannerCount(kBannerCount);
}

kxStageGimmickHealWall::~kxStageGimmickHealWall() = default;

void kxStageGimmickHealWall::Setup(const kxStageGimmickSetup& /*setup*/) {
  char name[24];
  const float framesPerSecond = static_cast<float>(TicksToFrames(30));
  for (int32_t i = 0; i < kSpotCount; ++i) {
    std::snprintf(name, sizeof name, "gim_danger%02d", i);
    spots_[i].position = ReadSpecNode(kFile, name);
    spots_[i].position.z = 0.0f;
    spots_[i].area.Load(kFile, kSpotAreaName);
    spots_[i].area.SetPosition(spots_[i].position);
    spots_[i].area.SetBlinkStep(framesPerSecond > 0.0f ? kSpotBlinkStep / framesPerSecond : kSpotBlinkStep);
  }
  switchPosition_ = ReadSpecNode(kFile, kHwSwitchNode);
  switch_.Load(kFile, kHwSwitchName);
  switch_.SetPosition(switchPosition_);
  switch_.anm.scale.Set(kHwSwitchScale, kHwSwitchScale, kHwSwitchScale);
  for (int32_t b = 0; b < 2; ++b) {
    bystanders_[b].anm.Setup(kFile, kHwBystanderNames[b], 3);
    bystanders_[b].anm.position = ReadSpecNode(kFile, kBystanderNodes[b]);
  }
  cutIn_.Setup(kFile, &kHwCutInName, 1);
  wall_.Setup(kFile, &kWallName, 1);
  shine_.Setup(kFile, kShineNames, 2);
  RegisterStates();
  ResetAll();
  ChangeState(states_, "BootReady", 1);
}

void kxStageGimmickHealWall::RegisterStates() {
  using T = kxStageGimmickHealWall;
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

void kxStageGimmickHealWall::ResetAll() {
  wallFrames_ = 0;
  wallState_ = kWallIdle;
  wallPosition_.Set(0.0f, 0.0f, 0.0f);
  cutIn_.Park();
  wall_.Park();
  for (Bystander& b : bystanders_) {
    b.frames = 0;
    b.anm.Change(kPoseNut);
  }
  shine_.Change(0);
  for (Spot& s : spots_) {
    s.area.Hide();
    s.area.ClearCapsules();
    s.area.fade.Reset();
  }
  switch_.Show();
  switch_.HoldOpacity(0.0f);
  cueKind_ = 0;
  cueFrames_ = 0;
  taker_ = -1;
  kxStageGimmickManager::EndDirection();
}

void kxStageGimmickHealWall::OnRoundBegin() {
  suspended_ = 0;
  ResetAll();
  ChangeState(states_, "BootReady", 1);
}

void kxStageGimmickHealWall::OnRoundEnd() {
  if (!states_.IsState("BootReady")) {
    suspended_ = 1;
    ResetAll();
    ChangeState(states_, "BootReady", 1);
  }
  kxStageGimmick::OnRoundEnd();
  HideBanners();
}

void kxStageGimmickHealWall::Update() {
  const bool mayAct = MayActOutsideLock();
  if (!mayAct) {
    HideBanners();
    if (wallState_ != kWallActive) return;
  }
  states_.Update();
  states_.SendEvent("Update", 0);
  for (Spot& s : spots_) {
    s.area.Step();
    s.area.Update();
  }
  shine_.Update();
}

void kxStageGimmickHealWall::Draw() {
  if (!MayAct()) return;
  for (Spot& s : spots_) s.area.Draw();
  const kxDuelManager* duel = kxGame::Get().owned.duelManager;
  if (duel != nullptr && duel->GetDuelParam().stageGimmicks != 0) switch_.Draw();
  if (wallState_ == kWallCutIn) cutIn_.Draw();
  if (wallState_ == kWallActive) wall_.Draw();
  for (Bystander& b : bystanders_) b.anm.Draw();
  if (!states_.IsState("FirstBoot")) shine_.Draw();
}

int32_t kxStageGimmickHealWall::HasPoint() const {
  return states_.IsState("Notice") || states_.IsState("Gimmick") ? 1 : 0;
}

int32_t kxStageGimmickHealWall::GetPoint(zokxVector3* out) const {
  if (out != nullptr) *out = spot_ >= 0 ? spots_[spot_].position : zokxVector3(0.0f, 0.0f, 0.0f);
  return 1;
}

// ---- the wall

void kxStageGimmickHealWall::SetWallState(int32_t state) {
  wallState_ = state;
  wallFrames_ = 0;
  if (state == kWallCutIn) cutIn_.Change(0);
}

kxPlayer* kxStageGimmickHealWall::FindTaker() const {
  kxPlayer* eligible[2] = {nullptr, nullptr};
  for (int32_t side = 0; side < 2; ++side) {
    kxPlayer* fighter = kxGame::GetDuelPlayer(side);
    if (fighter == nullptr) continue;
    zokxVector3 p;
    fighter->GetPosition(&p);
    if (FloorDistanceSquared(p, wallPosition_) <= kReachRange * kReachRange && p.z <= kReachHeight)
      eligible[side] = fighter;
  }
  if (eligible[0] == nullptr || eligible[1] == nullptr) return eligible[0] != nullptr ? eligible[0] : eligible[1];
  const float r0 = eligible[0]->GetLifeRatio(), r1 = eligible[1]->GetLifeRatio();
  if (r0 != r1) return r0 > r1 ? eligible[0] : eligible[1];
  // Equal life: either, with equal odds, from the duel's shared generator.
  return eligible[static_cast<uint32_t>(zokxRandom()) % 2u];
}

void kxStageGimmickHealWall::GiveWall(kxPlayer* fighter) {
  fighter->AddGauge(kGaugeAmount, kGaugeKind);
  for (Bystander& b : bystanders_) {
    b.frames = 0;
    b.anm.Change(kPoseDown);
  }
  ShowBanner(kTakenBanner);
  zokxVector3 at;
  fighter->GetPosition(&at);
  PlayEffectAt(kTakenEffectId, at);
  if (kxSndSys* sound = kxSndSys::GetInstance()) sound->Play(kTakenSoundId, -1);
  kxStageGimmickSound::PlaySeAt(kSeTaken, at);
  SetWallState(kWallUsed);
  StartSlowMotion();
  taker_ = fighter->GetSide();
  // The taker's own side is credited with the stage's mark.
  if (taker_ == 0 || taker_ == 1) ReportStageEventX(taker_);
}

void kxStageGimmickHealWall::StepWall(bool mayAct) {
  ++wallFrames_;
  switch (wallState_) {
    case kWallCutIn: cutIn_.Update(); break;
    case kWallRising:
      if (kxStageGimmickBooted::IsPastTicks(wallFrames_, kRiseTicks)) {
        SetWallState(kWallActive);
        wall_.position = wallPosition_;
        wall_.Change(0);
      }
      break;
    case kWallActive:
      if (kxPlayer* taker = FindTaker()) {
        GiveWall(taker);
      } else if (kxStageGimmickBooted::IsPastTicks(wallFrames_, kActiveTicks) || !mayAct) {
        if (!mayAct) {
          zokxParticleRootManager* roots = zokxParticleRootManager::GetInstance();
          const zokxAnm* player = wall_.GetPlayer();
          if (roots != nullptr && player != nullptr && player->particleHandle >= 0)
            roots->KillRoot(player->particleHandle);
        }
        wall_.Park();
        SetWallState(kWallExpired);
      }
      break;
    default: break;
  }
  wall_.position = wallPosition_;
  wall_.Update();
}

bool kxStageGimmickHealWall::IsWallFinished() const {
  return (wallState_ == kWallIdle && kxStageGimmickBooted::IsPastTicks(wallFrames_, kIdleFinishTicks)) ||
         (wallState_ == kWallExpired && kxStageGimmickBooted::IsPastTicks(wallFrames_, kExpiredFinishTicks));
}

// ---- bystanders, cues and the spot

void kxStageGimmickHealWall::StepBystanders() {
  for (Bystander& b : bystanders_) {
    ++b.frames;
    if (b.anm.GetIndex() == kPoseDown && b.anm.IsEnd()) b.anm.Change(kPoseKnocked);
    b.anm.Update();
  }
}

void kxStageGimmickHealWall::StartCue(int32_t kind) {
  cueKind_ = kind;
  cueFrames_ = 0;
  if (kind < 1 || kind > 3) return;
  ShowBanner(kind - 1);
  kxStageGimmickSound::PlayVoice(kVoiceCue[kind - 1]);
  if (kind == 1) kxStageGimmickSound::PlaySe(kHwSeCue);
}

void kxStageGimmickHealWall::StepCue() {
  if (cueKind_ < 1 || cueKind_ > 3) return;
  ++cueFrames_;
  if (cueFrames_ >= TicksToFrames(kHwCueTicks)) StartCue(cueKind_ + 1);
}

bool kxStageGimmickHealWall::IsCueReady() const {
  return (cueKind_ == 3 && cueFrames_ >= TicksToFrames(kHwCueReadyTicks)) || cueKind_ == 4;
}

void kxStageGimmickHealWall::ChooseSpot() {
  const kxPlayer* a = kxGame::GetDuelPlayer(0);
  const kxPlayer* b = kxGame::GetDuelPlayer(1);
  int32_t chosen = -1;
  if (a != nullptr && b != nullptr) {
    zokxVector3 pa, pb;
    a->GetPosition(&pa);
    b->GetPosition(&pb);
    const zokxVector3 mid((pa.x + pb.x) * 0.5f, (pa.y + pb.y) * 0.5f, (pa.z + pb.z) * 0.5f);
    float best = 0.0f;
    for (int32_t i = 0; i < kSpotCount; ++i) {
      // On screen in the reference space, whatever the window's size, so
      // that every peer of a duel tests the same rectangle.
      zokxVector3 screen;
      if (!WorldToUiScreen(&screen, &spots_[i].position)) continue;
      if (screen.x < 0.0f || screen.x > kReferenceWidth || screen.y < 0.0f || screen.y > kReferenceHeight) continue;
      const zokxVector3& s = spots_[i].position;
      const float d = (s.x - mid.x) * (s.x - mid.x) + (s.y - mid.y) * (s.y - mid.y) + (s.z - mid.z) * (s.z - mid.z);
      if (chosen < 0 || d > best) {
        best = d;
        chosen = i;
      }
    }
  }
  if (chosen < 0) chosen = static_cast<int32_t>(static_cast<uint32_t>(zokxRandom()) % kSpotCount);
  spot_ = chosen;
  spots_[spot_].area.Show();
}

// ---- states

void kxStageGimmickHealWall::EnterFirstBoot(zokxString) {
  SetWallState(kWallCutIn);
  kxStageGimmickManager::BeginDirection(cutIn_.GetPlayer());
  ShowNotice();
  NotifyCutInBegin();
}

void kxStageGimmickHealWall::EnterGimmick(zokxString) {
  ChooseSpot();
  // The first cue shows banner 0 and plays voice 59.
  wallPosition_ = spots_[spot_].position;
  SetWallState(kWallRising);
  shine_.Change(1);
  StartCue(1);
}

void kxStageGimmickHealWall::EnterNotice(zokxString) { StartCue(1); }

int32_t kxStageGimmickHealWall::UpdateBootReady(int32_t) {
  StepBystanders();
  if (suspended_ != 0) return 0;
  for (int32_t side = 0; side < 2; ++side) {
    const kxPlayer* fighter = kxGame::GetDuelPlayer(side);
    if (fighter != nullptr && fighter->GetLifeRatio() <= kArmLifeRatio) {
      ChangeState(states_, "NoBoot", 0);
      break;
    }
  }
  return 0;
}

int32_t kxStageGimmickHealWall::UpdateNoBoot(int32_t) {
  StepBystanders();
  switch_.Update();
  ProcessTrigger();
  return 0;
}

int32_t kxStageGimmickHealWall::UpdateBootWait(int32_t) {
  StepWall(true);
  StepBystanders();
  switch_.Update();
  if (IsBootWaitOver()) ChangeState(states_, "FirstBoot", 0);
  return 0;
}

int32_t kxStageGimmickHealWall::UpdateFirstBoot(int32_t) {
  StepWall(true);
  StepBystanders();
  switch_.Update();
  if (IsCutInOver(cutIn_)) {
    cutIn_.Park();
    EndFirstBoot();
  }
  return 0;
}

int32_t kxStageGimmickHealWall::UpdateGimmick(int32_t) {
  StepCue();
  StepWall(MayActOutsideLock());
  StepBystanders();
  if (wallState_ == kWallExpired || wallState_ == kWallUsed) {
    if (spot_ >= 0) spots_[spot_].area.FadeOut(kHwSpotFadeOut);
    ChangeState(states_, "Ready", 0);
  }
  return 0;
}

int32_t kxStageGimmickHealWall::UpdateReady(int32_t) {
  StepWall(MayActOutsideLock());
  StepBystanders();
  if (IsWallFinished()) ChangeState(states_, "Gimmick", 0);
  return 0;
}

int32_t kxStageGimmickHealWall::UpdateNotice(int32_t) {
  StepCue();
  StepWall(MayActOutsideLock());
  StepBystanders();
  if (IsCueReady()) ChangeState(states_, "Gimmick", 0);
  return 0;
}
